#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Sizes a root canvas for the screen: with ScaleWithScreenSize, the interface is authored at
/// `referenceResolution` and scaled by the width ratio, the height ratio, or a blend of the two
/// in log space (`matchWidthOrHeight` 0 = width, 1 = height), so a screen half the reference size
/// shows the layout at 0.5. Only a root canvas reads it.
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// Canvas units of the authored screen.
  Vector2 referenceResolution{1080, 1920};
  /// 0..1: how much the height ratio counts against the width ratio.
  float matchWidthOrHeight = 0;
  /// The factor of ConstantPixelSize.
  float scaleFactor = 1;
  /// Sprite pixels that make one canvas unit at a sprite's own pixels-per-unit of this value
  /// (Image::SetNativeSize, sliced borders).
  float referencePixelsPerUnit = 100;

  /// Screen pixels per canvas unit on a screen of `screenSize` pixels.
  float ScaleFactorFor(Vector2 screenSize) const;
};

}  // namespace engine
