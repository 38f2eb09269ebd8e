#pragma once

#include "engine/render/bitmap.h"

namespace game::art {

// The daily wheel's pictures, in their own colours (draw them with a white tint). Each is `size`
// pixels square, or `width` x `height`, edges anti-aliased over one pixel; a side that is not
// positive or exceeds engine::draw::kMaxSide gives an empty bitmap.

/// The wheel's frame, which stays still behind the turning face: a deep violet rim with gold
/// edges, studded with sixteen light bulbs, round a dark disc the slices cover.
engine::Bitmap WheelRim(int size);
/// The ring laid over the turning face's edge: a thin gold band with twelve studs, clear
/// elsewhere.
engine::Bitmap WheelStuds(int size);
/// The cap over the wheel's middle: a gold disc round a violet one with a white star.
engine::Bitmap WheelHub(int size);
/// The pointer over the top of the wheel: a red drop pointing down, its round head at the top
/// (its middle `width` / 2 below the top edge) carrying a gold pin.
engine::Bitmap WheelPointer(int width, int height);
/// `coins` coins (1, 3 or 6; others give 1) heaped: one, two under one, three under two under
/// one.
engine::Bitmap CoinPile(int size, int coins);

}  // namespace game::art
