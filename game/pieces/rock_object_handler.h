#pragma once

#include "game/pieces/fixed_obstacle_handler.h"

namespace game {

/// A rock of a layout; it leaves the spawner's obstacle list when it breaks.
class RockObjectHandler final : public FixedObstacleHandler {
 public:
  RockObjectHandler() : FixedObstacleHandler(::game::ObjectType::Rock, {1.08f, 0.913f}, true) {}
};

}  // namespace game
