#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Where a user-interface element sits in its parent's rectangle: anchors and pivot in
/// normalised parent (anchors) or own (pivot) coordinates, size and position in canvas units.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
  /// The pivot's position relative to the anchors.
  Vector3 anchoredPosition3D{};

  Vector2 anchoredPosition() const { return anchoredPosition3D.xy(); }
  /// Keeps z.
  void SetAnchoredPosition(Vector2 position) {
    anchoredPosition3D.x = position.x;
    anchoredPosition3D.y = position.y;
  }
};

}  // namespace engine
