#pragma once

#include "engine/core/event.h"
#include "game/ui/scroll_menu_type.h"

namespace game {

/// The navigation bar's events, for the bar's buttons and the pages it switches.
struct NavBarEvents {
  /// The selected page changed from the first to the second.
  static inline engine::Event<ScrollMenuType, ScrollMenuType> OnScrollFromTo;
  /// The locked or notified pages of `NavBarManager` changed.
  static inline engine::Event<> OnNavBarStatus;
};

}  // namespace game
