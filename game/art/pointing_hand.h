#pragma once

#include "engine/core/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_backend.h"

namespace game::art {

/// The bitmap of `PointingHand` is this many times as tall as it is wide.
inline constexpr float kPointingHandAspect = 1.25f;

/// Where the tip of the pointing finger lies in `PointingHand`, from the bitmap's centre as a
/// fraction of its width (x, right) and height (y, up).
inline constexpr engine::Vector2 kPointingHandFingertip{-0.1f, 0.41f};

/// A friendly cartoon hand pointing up with its index finger: thumb tucked in on the left, the
/// other fingers curled on the right, a shirt cuff at the wrist. Warm skin with a dark outline
/// and a white sticker rim, so it reads over any board; in its own colours (draw it with a white
/// tint). `width` pixels across and `width` x kPointingHandAspect tall, straight alpha, edges
/// anti-aliased; empty for a width under 16.
engine::Bitmap PointingHand(int width);
/// The size of PointingHand(width).
engine::PixelSize PointingHandSize(int width);

}  // namespace game::art
