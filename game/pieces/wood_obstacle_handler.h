#pragma once

#include "game/pieces/fixed_obstacle_handler.h"

namespace game {

/// A wooden box of a layout (kind `ObjectType::Box`); it leaves the spawner's obstacle list when
/// it breaks.
class WoodObstacleHandler final : public FixedObstacleHandler {
 public:
  WoodObstacleHandler() : FixedObstacleHandler(::game::ObjectType::Box, {0.5f, 0.5f}, true) {}
};

}  // namespace game
