#include "engine/ui/canvas_scaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
      screenSize.y <= 0) {
    return 1;
  }
  // Blending the logarithms keeps a screen twice as wide and half as tall at factor 1 for an
  // even match, which a plain average of the ratios would not.
  const float logWidth = std::log2(screenSize.x / referenceResolution.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(mathf::Lerp(logWidth, logHeight, mathf::Clamp01(matchWidthOrHeight)));
}

}  // namespace engine
