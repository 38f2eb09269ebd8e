#pragma once

#include "engine/render/bitmap.h"

namespace game::art {

// The fixed obstacles of a layout and their moving parts, in their own colours (draw them with a
// white tint), `width` x `height` pixels for the body's box or `size` pixels square, edges
// anti-aliased over one pixel; a side that is not positive or exceeds engine::draw::kMaxSide
// gives an empty bitmap.

/// A block of ice: clear blue, lighter at its top-left bevel, with a shine across it and a few
/// white frost lines.
engine::Bitmap IceBlock(int width, int height);
/// A grey stone, rounded and a little lumpy, lit from the top left, with darker pits.
engine::Bitmap Rock(int width, int height);
/// A wooden crate: a frame of planks round boards crossed by a brace, nailed at the corners.
engine::Bitmap Crate(int size);
/// A pendulum's rod, upright: a steel bar with a light stripe along it.
engine::Bitmap Rod(int width, int height);
/// The bolt a pendulum swings from: a steel disc with a dark rim and a lit cap.
engine::Bitmap PivotBolt(int size);
/// The path of a circling obstacle: a dashed white ring, for tinting faintly.
engine::Bitmap CirclePath(int size);
/// `art` centred on a clear `size` square: an icon of a body that is not square.
engine::Bitmap OnSquare(const engine::Bitmap& art, int size);

}  // namespace game::art
