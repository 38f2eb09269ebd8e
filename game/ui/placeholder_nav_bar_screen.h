#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/ui/scroll_menu_type.h"

namespace game {

/// On the root object of one page of the main menu: hides the page when it is created and shows
/// it while the navigation bar has it selected. The daily spin opens over the page showing,
/// which stays. Author the page active, so that it is created with the scene.
class PlaceholderNavBarScreen final : public engine::Component {
 public:
  /// The page this object is.
  game::ScrollMenuType ScrollMenuType = game::ScrollMenuType::None;

  /// Shows the page when `to` is it; hides it when `from` is it (unless `to` is the daily spin).
  void ScrollFromTo(game::ScrollMenuType from, game::ScrollMenuType to);

  /// Subscribes to `NavBarEvents::OnScrollFromTo` and hides its object.
  void Awake() override;

 private:
  engine::Subscription _scroll;
};

}  // namespace game
