#include "game/services/remote_config_manager.h"

namespace game {

void RemoteConfigManager::Awake() { Instance = this; }

void RemoteConfigManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
