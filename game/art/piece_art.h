#pragma once

#include "engine/core/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_backend.h"
#include "game/art/shape_art.h"

namespace game::art {

// The looks of piece parts, `size` pixels on a side for one world unit of sprite. Rims are drawn
// inside the shapes, so every part keeps the size of its collider.

/// A layer's ring, white and grey for tinting, with a darker rim along its outer edge and its
/// hole's edge: rings of one colour lying against each other stay apart.
engine::Bitmap LayerRing(int size, float innerRatio, SpriteShape shape);

/// The small coloured shape a piece may carry inside: filled, for tinting, with the same rim.
engine::Bitmap CoreShape(int size, SpriteShape shape);

/// An upright egg in its own colours: a cream shell with a few speckles and a brown rim.
engine::Bitmap Egg(int size);

/// A wrapped sweet lying sideways, in its own colours: a big pink ball with white swirls between
/// two pale wrapper ends, all rimmed in deep pink.
engine::Bitmap Candy(int size);

/// The soft shadow a part casts on what lies behind it: the part's look `look`, baked at `size`
/// pixels a unit, as a blurred dark silhouette ShadowPad(size) pixels larger on each side (its
/// sprite, at the same pixels a unit and centred, lies under the part's).
engine::Bitmap PartShadow(const engine::Bitmap& look, int size);
int ShadowPad(int size);
/// The size of PartShadow of a look of `look` pixels baked at `size` pixels a unit.
engine::PixelSize PartShadowSize(engine::PixelSize look, int size);

/// Where a part's shadow falls, world units from the part: the light comes from the top left.
inline constexpr engine::Vector2 kShadowOffset{0.025f, -0.045f};

}  // namespace game::art
