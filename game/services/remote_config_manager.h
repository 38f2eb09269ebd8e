#pragma once

#include "engine/scene/component.h"

namespace game {

/// The economy values that can be changed without a new build. Until a fetch replaces it, the
/// record holds the values authored on the manager.
struct RemoteConfig {
  int LevelRewardPrice = 50;  ///< coins paid for a won level; booster prices are multiples of it
};

/// Holds the remote configuration in use. One live instance, published when it is created.
class RemoteConfigManager : public engine::Component {
 public:
  /// The live manager, or nullptr when there is none (the game then runs on local defaults).
  static inline RemoteConfigManager* Instance = nullptr;

  /// The record in use; set it before the first read to author other values.
  game::RemoteConfig RemoteConfig;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
