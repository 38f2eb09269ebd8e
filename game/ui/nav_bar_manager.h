#pragma once

#include "engine/scene/component.h"
#include "game/ui/scroll_menu_type.h"

#include <set>

namespace game {

/// The navigation bar's state: the selected page and the pages locked or carrying a
/// notification dot at run time. One live instance; a second one destroys its own object.
class NavBarManager final : public engine::Component {
 public:
  /// The live manager; when none has registered, the first one found on an active object of
  /// the scene; nullptr when there is none.
  static NavBarManager* Instance();

  /// Page selected when the bar is set up.
  ScrollMenuType InitialIndex = ScrollMenuType::MainMenu;
  /// Replaces `InitialIndex` at the next set-up only.
  ScrollMenuType NextInitialIndex = ScrollMenuType::None;
  ScrollMenuType CurrentMenuType = ScrollMenuType::None;
  std::set<ScrollMenuType> LockedButtons;
  std::set<ScrollMenuType> NotifiedButtons;

  /// Selects the set-up page (`NextInitialIndex`, else `InitialIndex`), consumes
  /// `NextInitialIndex` and raises `OnScrollFromTo(None, page)`.
  void InitMenu();
  /// Selects `type` and raises `OnScrollFromTo(previous, type)`.
  void OpenMenu(ScrollMenuType type);
  /// Adds `type` to (or removes it from) `NotifiedButtons` and raises `OnNavBarStatus`.
  void SetNotification(ScrollMenuType type, bool enable);
  /// Adds `type` to (or removes it from) `LockedButtons` and raises `OnNavBarStatus`.
  void SetLocked(ScrollMenuType type, bool locked);

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline NavBarManager* _instance = nullptr;
};

}  // namespace game
