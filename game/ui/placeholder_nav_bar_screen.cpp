/*
 * Shows or hides one menu page in answer to the navigation bar's page changes.
 */
#include "game/ui/placeholder_nav_bar_screen.h"

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "game/ui/nav_bar_events.h"

namespace game {

void PlaceholderNavBarScreen::ScrollFromTo(game::ScrollMenuType from, game::ScrollMenuType to) {
  // Tested first, so a change from this page to itself leaves it shown.
  if (to == ScrollMenuType) {
    gameObject()->SetActive(true);
  } else if (to == game::ScrollMenuType::DailySpin) {
    return;
  } else if (from == ScrollMenuType) {
    gameObject()->SetActive(false);
  }
}

void PlaceholderNavBarScreen::Awake() {
  engine::Ref<PlaceholderNavBarScreen> self(this);
  _scroll = NavBarEvents::OnScrollFromTo.Subscribe(
      [self](game::ScrollMenuType from, game::ScrollMenuType to) {
        if (PlaceholderNavBarScreen* page = self.get()) page->ScrollFromTo(from, to);
      });
  // The subscription is held by the component, and its handler is what shows the hidden object
  // again.
  gameObject()->SetActive(false);
}

}  // namespace game
