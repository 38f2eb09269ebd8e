/*
 * Fixed rules for the end of a level, written as pure functions of the screen and level number, so
 * the flow code can carry out the effects itself.
 */
#include "game/ui/level_outcome.h"

namespace game {
namespace {

// Compared with the shown number, one above `currentLevel`: 4 becomes 5 and passes, 3 becomes 4
// and does not.
constexpr int kSideBySideFromShownLevel = 5;

}  // namespace

ContinueEffects ContinueEffectsOf(ScreenType offer) {
  switch (offer) {
    case ScreenType::FAIL_REDLINE:
      return {.countsRedlineContinue = true, .clearsTop = true};
    case ScreenType::FAIL_MOVE:
      return {.countsMoveContinue = true, .addsMoves = true};
    case ScreenType::FAIL_REDLINE_MOVE:
      // Neither continue counter grows for the combined offer.
      return {.addsMoves = true, .stopsLineCheck = true, .clearsTop = true};
    default:
      return {};
  }
}

std::string FailCause(ScreenType from, ScreenType lastFailOffer) {
  // Only GAME falls back to the last offer; if that is GAME as well, the cause is empty.
  switch (from == ScreenType::GAME ? lastFailOffer : from) {
    case ScreenType::FAIL_MOVE:
      return "Out of moves";
    case ScreenType::FAIL_REDLINE:
      return "Over the red line";
    case ScreenType::FAIL_REDLINE_MOVE:
      return "Out of moves, over the red line";
    default:
      return "";
  }
}

bool ResultButtonsSideBySide(int currentLevel) {
  return currentLevel + 1 >= kSideBySideFromShownLevel;
}

}  // namespace game
