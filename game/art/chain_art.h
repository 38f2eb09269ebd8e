#pragma once

#include "engine/render/bitmap.h"

namespace game::art {

// The pieces of a chained goal in their own colours (draw them with a white tint): steel links
// and end pieces, a golden padlock. Each is `width` x `height` pixels, edges anti-aliased over one
// pixel; a side that is not positive or exceeds engine::draw::kMaxSide gives an empty bitmap.

/// A chain link seen flat: a long steel ring with round ends, lit from the top left.
engine::Bitmap ChainLinkFace(int width, int height);
/// A chain link seen edge on: a steel bar with round ends that passes through its neighbours.
engine::Bitmap ChainLinkSide(int width, int height);
/// The piece a chain is fixed by: a round steel bracket with a bolt.
engine::Bitmap ChainAnchor(int size);
/// A golden padlock, its steel shackle rising from the top of its body, which fills the lower
/// `bodyShare` (0..1) of the height; a light badge on the body holds the goal's picture.
engine::Bitmap Padlock(int width, int height, float bodyShare);

}  // namespace game::art
