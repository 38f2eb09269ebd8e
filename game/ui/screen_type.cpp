/*
 * Turns a screen type into its enumerator's name, as used in the level's step report; the names
 * are string literals, so the returned views never dangle.
 */
#include "game/ui/screen_type.h"

namespace game {

std::string_view ToString(ScreenType type) {
  // There is no default label, so compilers that check enum switches can warn when a new
  // enumerator has no name here.
  switch (type) {
    case ScreenType::HOME:
      return "HOME";
    case ScreenType::GAME:
      return "GAME";
    case ScreenType::SETTINGS:
      return "SETTINGS";
    case ScreenType::SHOP:
      return "SHOP";
    case ScreenType::FAIL_REDLINE:
      return "FAIL_REDLINE";
    case ScreenType::FAIL_MOVE:
      return "FAIL_MOVE";
    case ScreenType::BOOSTER_SHOP:
      return "BOOSTER_SHOP";
    case ScreenType::FINISH:
      return "FINISH";
    case ScreenType::FAIL_REDLINE_MOVE:
      return "FAIL_REDLINE_MOVE";
    case ScreenType::MAINMENU_SETTINGS:
      return "MAINMENU_SETTINGS";
    case ScreenType::NO_CONNECTION:
      return "NO_CONNECTION";
  }
  return "UNKNOWN";  // a stored value outside the enumeration
}

}  // namespace game
