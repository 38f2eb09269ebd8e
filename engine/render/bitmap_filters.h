#pragma once

#include "engine/core/math.h"
#include "engine/render/bitmap.h"

namespace engine {

// Filters over whole bitmaps, for baking art from art. Each is pure and may run on any thread;
// an empty bitmap gives an empty one.

/// `art` with `ink` laid over its rim: the pixels within `width` pixels inside its edges (the
/// outline and the edges of its holes alike), the inner edge of the band anti-aliased. The alpha
/// stays as it was, so the shape keeps its size. `ink`'s alpha sets how much it covers.
Bitmap Outlined(const Bitmap& art, float width, Color ink);

/// A soft shadow of `art`: its alpha in `color` (times `color.a`), blurred by a Gaussian whose
/// radius (two standard deviations) is `blur` pixels, in a bitmap `pad` pixels larger than `art`
/// on each side with `art`'s place centred in it. A pad of at least `blur` loses no shadow.
Bitmap SoftShadow(const Bitmap& art, int pad, float blur, Color color);

}  // namespace engine
