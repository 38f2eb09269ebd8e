#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <string>

namespace engine {

/// A label of the user interface.
class Text : public Component {
 public:
  std::string text;
  engine::Color color = engine::Color::Black();
  /// In canvas units.
  int fontSize = 36;
};

}  // namespace engine
