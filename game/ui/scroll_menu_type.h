#pragma once

#include <cstdint>

namespace game {

/// The pages of the main menu's navigation bar.
enum class ScrollMenuType : std::int32_t {
  None = -1,  ///< no page: the "from" of the bar's first set-up
  Shop = 0,
  MainMenu = 1,   ///< the level path
  DailySpin = 2,  ///< its button opens the spin popup over the current page
  ComingSoon = 3,
  Settings = 4,
};

}  // namespace game
