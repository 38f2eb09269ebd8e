#include "game/art/board_art.h"

#include <algorithm>
#include <cmath>

namespace game::art {

engine::Bitmap GlassPane(int width, int height) {
  engine::Bitmap pane = engine::Bitmap::Create(width, height);
  for (int y = 0; y < height; ++y) {
    // Rows top first: 1 at the top, 0 at the floor.
    const float up = 1 - (y + 0.5f) / height;
    for (int x = 0; x < width; ++x) {
      // Pixels from the nearer side, faded over a tenth of the width.
      const float side = std::min(x + 0.5f, width - x - 0.5f);
      const float rim = 1 - std::clamp(side / (0.1f * width), 0.0f, 1.0f);
      const float light = std::min(0.90f + 0.06f * up + 0.10f * rim * rim, 1.0f);
      const auto v = static_cast<std::uint8_t>(std::lround(light * 255));
      pane.Set(x, y, engine::Pixel{v, v, v, 255});
    }
  }
  return pane;
}

}  // namespace game::art
