#pragma once

#include <cstdint>
#include <string_view>

namespace game {

/// The screens and popups of the game scene. The values are stored by back buttons.
enum class ScreenType : std::int32_t {
  HOME = 0,
  GAME = 1,
  SETTINGS = 2,
  SHOP = 3,
  FAIL_REDLINE = 4,
  FAIL_MOVE = 5,
  BOOSTER_SHOP = 6,
  FINISH = 7,
  FAIL_REDLINE_MOVE = 8,
  MAINMENU_SETTINGS = 9,
  NO_CONNECTION = 10,
};

/// The enumerator's name ("FAIL_REDLINE").
std::string_view ToString(ScreenType type);

}  // namespace game
