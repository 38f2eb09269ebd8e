#pragma once

#include "game/core/level.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class ExplodableMultiObjectHandler;

/// One pool of ready-built pieces of one template.
struct PoolMultiObjectHandler {
  /// A piece to copy when the pool runs dry; nothing fills it (a dry pool builds a new piece).
  ExplodableMultiObjectHandler* MultiObjectHandler = nullptr;
  ::game::PrefabsData PrefabsData;
  int PoolCount = 20;
  /// Parent of the idle pieces.
  engine::GameObject* Container = nullptr;
  /// The idle pieces; the last one is handed out first.
  std::vector<ExplodableMultiObjectHandler*> Pool;
};

}  // namespace game
