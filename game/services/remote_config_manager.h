#pragma once

#include "engine/scene/component.h"
#include "game/core/remote_config.h"

namespace game {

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
