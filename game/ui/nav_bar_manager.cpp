/*
 * Holds which page is selected and which pages are locked or notified, and raises an event after
 * each change made through its methods. The fields are written before the raise, so a listener
 * that reads the manager while handling an event finds the new state.
 */
#include "game/ui/nav_bar_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/ui/nav_bar_events.h"

namespace game {

NavBarManager* NavBarManager::Instance() {
  if (_instance) return _instance;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return nullptr;
  for (int i = 0; i < scene->rootCount(); ++i) {
    // The match is returned but not stored in `_instance`, so until `Awake` registers a manager
    // each call searches the roots again.
    if (auto* found = scene->GetRoot(i)->GetComponentInChildren<NavBarManager>()) return found;
  }
  return nullptr;
}

void NavBarManager::InitMenu() {
  const ScrollMenuType page =
      NextInitialIndex != ScrollMenuType::None ? NextInitialIndex : InitialIndex;
  NextInitialIndex = ScrollMenuType::None;
  CurrentMenuType = page;
  NavBarEvents::OnScrollFromTo.Raise(ScrollMenuType::None, page);
}

void NavBarManager::OpenMenu(ScrollMenuType type) {
  const ScrollMenuType from = CurrentMenuType;
  CurrentMenuType = type;
  NavBarEvents::OnScrollFromTo.Raise(from, type);
}

void NavBarManager::SetNotification(ScrollMenuType type, bool enable) {
  if (enable) {
    NotifiedButtons.insert(type);
  } else {
    NotifiedButtons.erase(type);
  }
  NavBarEvents::OnNavBarStatus.Raise();
}

void NavBarManager::SetLocked(ScrollMenuType type, bool locked) {
  if (locked) {
    LockedButtons.insert(type);
  } else {
    LockedButtons.erase(type);
  }
  NavBarEvents::OnNavBarStatus.Raise();
}

void NavBarManager::Awake() {
  if (_instance && _instance != this) {
    // Returning early keeps the first manager registered, and the check in `OnDestroy` stops this
    // duplicate from clearing it.
    engine::GameObject::Destroy(gameObject());
    return;
  }
  _instance = this;
}

void NavBarManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

}  // namespace game
