#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace game {

/// The economy values that can be changed without a new build. Until a fetch replaces it, the
/// record holds the values authored on the manager.
struct RemoteConfig {
  /// A level id with its play order.
  struct LevelConfig {
    int ID = 0;
    int Order = 0;
  };

  int MaxLevel = 10;          ///< last level index before looping
  int LoopStartLevel = 10;    ///< level index the play loops back to
  int LevelRewardPrice = 50;  ///< coins paid for a won level; booster prices are multiples of it
  /// Play order by catalogue position (the ids are not matched).
  std::vector<LevelConfig> Levels;
};

/// Holds the remote configuration in use. One live instance, published when it is created.
class RemoteConfigManager : public engine::Component {
 public:
  /// The live manager, or nullptr when there is none (the game then runs on local defaults).
  static inline RemoteConfigManager* Instance = nullptr;

  /// The record in use; set it before the first read to author other values.
  game::RemoteConfig RemoteConfig;
  /// The remote value "MoveCountIndex": 1 keeps the move limit on; read by the moves counter
  /// when it is created.
  int moveCountIndex = 1;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
