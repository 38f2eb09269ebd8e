/*
 * Publishes and withdraws the hub; OnDestroy leaves a newer instance published.
 */
#include "game/core/event_manager.h"

namespace game {

void EventManager::Awake() { instance = this; }

void EventManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
