/*
 * Converts window points to screen pixels by flipping y, taking off the letterbox bar and dividing
 * by the scale; normalised points are first stretched to window size.
 */
#include "engine/input/screen_mapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenMapping ScreenMapping::Letterbox(float windowWidth, float windowHeight, float screenWidth,
                                       float screenHeight) {
  ScreenMapping m;
  m.windowWidth = windowWidth;
  m.windowHeight = windowHeight;
  // Written as a negation so that NaN sides are caught too, before they reach the divisions.
  if (!(windowWidth > 0 && windowHeight > 0 && screenWidth > 0 && screenHeight > 0)) return m;
  m.scale = std::min(windowWidth / screenWidth, windowHeight / screenHeight);
  // A 500 x 200 screen in a 1000 x 800 window gets scale min(2, 4) = 2 and offset (0, 200), so
  // window point (500, 400) maps to (250, 100).
  m.offset = {(windowWidth - screenWidth * m.scale) / 2,
              (windowHeight - screenHeight * m.scale) / 2};
  return m;
}

Vector2 ScreenMapping::WindowToScreen(Vector2 window) const {
  const Vector2 fromBottomLeft{window.x, windowHeight - window.y};
  return (fromBottomLeft - offset) / scale;
}

Vector2 ScreenMapping::NormalizedToScreen(Vector2 normalized) const {
  return WindowToScreen({normalized.x * windowWidth, normalized.y * windowHeight});
}

bool ScreenMapping::Valid() const {
  auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  return positive(windowWidth) && positive(windowHeight) && positive(scale) &&
         std::isfinite(offset.x) && std::isfinite(offset.y);
}

}  // namespace engine
