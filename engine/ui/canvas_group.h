#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Settings shared by a user-interface element and everything under it.
class CanvasGroup final : public Component {
 public:
  /// Multiplies the alpha of everything under it, 0..1.
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
