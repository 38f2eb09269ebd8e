#pragma once

#include "game/ui/screen_type.h"

#include <string>

namespace game {

/// What a continue from a fail offer does once its price is paid.
struct ContinueEffects {
  /// The coin manager's red-line, or move, continue counter grows.
  bool countsRedlineContinue = false;
  bool countsMoveContinue = false;
  /// The player gets `CoinManager::MovesToAdd` more moves.
  bool addsMoves = false;
  /// The red-line check stops.
  bool stopsLineCheck = false;
  /// Half the circles burst, clearing the top of the board.
  bool clearsTop = false;
};

/// The continue of the fail offer `offer`: FAIL_REDLINE clears the top of the board, FAIL_MOVE
/// adds moves, FAIL_REDLINE_MOVE does both and stops the red-line check. Any other screen does
/// nothing.
ContinueEffects ContinueEffectsOf(ScreenType offer);

/// What a lost level was lost to, shown on the level-failed popup switched to from `from`: the
/// fail offer it was declined on names it ("Out of moves", ...). Straight from gameplay, with no
/// continue left, the offer last asked for (`lastFailOffer`; GAME when none was) names it. Empty
/// for any other screen.
std::string FailCause(ScreenType from, ScreenType lastFailOffer);

/// From shown level 5 on (`currentLevel`, the levels completed, 4 and more) the win panel's next
/// and double-coin buttons sit side by side; below it they keep their authored layout.
bool ResultButtonsSideBySide(int currentLevel);

}  // namespace game
