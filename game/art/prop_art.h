#pragma once

#include "engine/render/bitmap.h"

namespace game::art {

// Props and pickups in their own colours (draw them with a white tint). Each is `size` pixels
// square, or `width` x `height`, edges anti-aliased over one pixel; a side that is not positive
// or exceeds engine::draw::kMaxSide gives an empty bitmap.

/// A wooden plank with grain, a darker border and four nails. The last few plates drawn are
/// kept, so asking again for one costs a copy.
engine::Bitmap Plate(int width, int height);
/// One of the two pieces of Plate(width, height) after it breaks: the same size as the whole
/// plate, the other piece transparent. The break is a jagged line near the middle; the left and
/// right pieces share it, so together they cover the plate.
engine::Bitmap PlateHalf(int width, int height, bool left);
/// A five-pointed gold star with faceted arms.
engine::Bitmap Star(int size);
/// A gold coin with a rim and an embossed inner ring.
engine::Bitmap Coin(int size);
/// A glossy red heart, its edge showing below it.
engine::Bitmap Heart(int size);

}  // namespace game::art
