#pragma once

#include "game/pieces/fixed_obstacle_handler.h"

namespace game {

/// An ice block of a layout. It stays on the spawner's obstacle list when it breaks, and the
/// bomb ball does not reach it (a layer in its area bursting from the bomb still breaks it).
class IceObjectHandler final : public FixedObstacleHandler {
 public:
  IceObjectHandler() : FixedObstacleHandler(::game::ObjectType::Ice, {1.0f, 0.93f}, false) {}
};

}  // namespace game
