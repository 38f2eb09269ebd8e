#pragma once

#include "engine/scene/component.h"

namespace game {

/// Draws a piece with the board's still picture while it lies asleep: each frame, its sprites
/// are still when every body of it is a dynamic body in the physics world and asleep, and not
/// still while any moves, is held or is out of the world (the render system then draws them each
/// frame).
class StillWhileAsleep final : public engine::Component {
 public:
  void LateUpdate() override;
};

}  // namespace game
