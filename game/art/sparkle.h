#pragma once

#include "engine/render/bitmap.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace game::art {

/// A white four-pointed sparkle over a round glow, for tinting: whatever colour it is drawn in
/// is the colour it shows, bright. `size` pixels square (nothing for a side that is not
/// positive); the points nearly reach the edges, the glow fades out well inside them.
engine::Bitmap Sparkle(int size);

/// Sparkle(64) as one shared sprite, 1 unit across.
std::shared_ptr<engine::Sprite> SparkleSprite();

}  // namespace game::art
