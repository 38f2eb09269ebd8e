#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

/// A spinner: turns its object about the vertical (y) axis at 100 degrees per second of game
/// time, from the world rotation it had on its first frame.
class Rotate final : public engine::Component {
 public:
  /// World Euler angles, degrees; read from the object on its first frame, then advanced.
  engine::Vector3 angle{};

  void Start() override;
  void Update() override;
};

}  // namespace game
