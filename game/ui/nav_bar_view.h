#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/ui/scroll_menu_type.h"

namespace game {

class NavBarButton;

/// The navigation bar: sets its buttons up when it is created, selects the first page on its
/// first frame and passes page changes and status changes of `NavBarEvents` to its buttons.
class NavBarView final : public engine::Component {
 public:
  /// The bar's buttons (authored; missing entries are skipped).
  engine::WireList<NavBarButton> Buttons{this, "Buttons"};

  /// Shows on every button whether `NavBarManager` has its page locked or notified; nothing
  /// without a manager.
  void StatusRefresh();
  /// Passes a page change to every button.
  void ScrollFromTo(ScrollMenuType from, ScrollMenuType to);

  /// Sets every button up and subscribes to `NavBarEvents`.
  void Awake() override;
  /// `NavBarManager::Instance()->InitMenu()`, then `StatusRefresh()`.
  void Start() override;

 private:
  engine::Subscription _status;
  engine::Subscription _scroll;
};

}  // namespace game
