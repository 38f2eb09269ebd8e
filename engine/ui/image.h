#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// A picture of the user interface.
class Image : public Component {
 public:
  engine::Color color = engine::Color::White();
  /// The shown part, 0..1.
  float fillAmount = 1;
  /// Whether it catches pointer input.
  bool raycastTarget = true;
};

}  // namespace engine
