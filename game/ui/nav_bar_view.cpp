/*
 * Relays `NavBarEvents` to the bar's buttons. `Awake` prepares the buttons and then subscribes, so
 * both are done before `Start` has the manager raise the first page change. Lock and notification
 * marks are read from the manager's sets on every refresh, since the status event carries no data.
 */
#include "game/ui/nav_bar_view.h"

#include "engine/scene/object.h"
#include "game/ui/nav_bar_button.h"
#include "game/ui/nav_bar_events.h"
#include "game/ui/nav_bar_manager.h"

namespace game {

void NavBarView::StatusRefresh() {
  NavBarManager* manager = NavBarManager::Instance();
  if (!manager) return;
  for (NavBarButton* button : Buttons) {
    if (!button) continue;
    button->SetLocked(manager->LockedButtons.contains(button->ScrollMenuType));
    button->SetNotification(manager->NotifiedButtons.contains(button->ScrollMenuType));
  }
}

void NavBarView::ScrollFromTo(ScrollMenuType from, ScrollMenuType to) {
  for (NavBarButton* button : Buttons) {
    if (button) button->ScrollFromTo(from, to);
  }
}

void NavBarView::Awake() {
  for (NavBarButton* button : Buttons) {
    if (button) button->Init();
  }
  // The handlers check this reference on each call and do nothing once the view is gone.
  engine::Ref<NavBarView> self(this);
  _status = NavBarEvents::OnNavBarStatus.Subscribe([self] {
    if (NavBarView* view = self.get()) view->StatusRefresh();
  });
  _scroll = NavBarEvents::OnScrollFromTo.Subscribe([self](ScrollMenuType from, ScrollMenuType to) {
    if (NavBarView* view = self.get()) view->ScrollFromTo(from, to);
  });
}

void NavBarView::Start() {
  if (NavBarManager* manager = NavBarManager::Instance()) manager->InitMenu();
  StatusRefresh();
}

}  // namespace game
