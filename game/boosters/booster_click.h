#pragma once

#include "game/boosters/power_up_type.h"

namespace game {

/// What is on the board, as the boosters' click rules count it.
struct BoosterBoard {
  int piecesInPlay = 0;          ///< dropped pieces (`activeExplodableMultiObjectHandlers`)
  int colourBallsInPlay = 0;     ///< of those, the pieces whose first part is a colour ball
  int levelPlacedPieces = 0;     ///< pieces the level placed itself (`LevelEditorExploadables`)
  int levelPlacedObstacles = 0;  ///< obstacles the level placed itself (`LevelEditorObstacles`)

  /// `HasAnyExplodableMultiObjectHandler`: some piece is on the board, dropped or placed.
  bool HasAnyPiece() const { return piecesInPlay + levelPlacedPieces > 0; }
  /// The hammer's board count: everything it could strike.
  int BoardCount() const { return piecesInPlay + levelPlacedPieces + levelPlacedObstacles; }
  /// `HasAnyObstacle`.
  bool HasAnyObstacle() const { return levelPlacedObstacles > 0; }
  /// Pieces are in play and every one of them is a colour ball.
  bool OnlyColourBallsInPlay() const {
    return piecesInPlay > 0 && colourBallsInPlay == piecesInPlay;
  }
};

/// Everything a press on a booster button is decided from.
struct BoosterClickFacts {
  PowerUpType type = PowerUpType::Hammer;
  bool hasRewardAnimation = false;  ///< a bought booster is flying to its button
  int levelNumber = 1;              ///< the level being played, counted from 1
  int unlockLevel = 1;              ///< the booster's `Level`
  int count = 0;                    ///< the booster's `Count`
  bool hasProcess = false;          ///< this booster is armed or running
  bool isFocused = false;           ///< `_isFocused`: some booster is armed, this one included
  bool planeWaveRunning = false;    ///< planes of an earlier press are still launching
  BoosterBoard board;
};

/// What a press does.
enum class BoosterClick {
  Nothing,  ///< the press is ignored
  Arm,      ///< the booster waits for the player (hammer marker, special piece); no count taken
  Cancel,   ///< the armed booster is put away without using one
  UseNow,   ///< one booster is taken at once and runs (the plane wave)
  NotEnoughPopup,  ///< the booster has stock but cannot be used now
  BoosterShop,     ///< no stock: the booster shop opens with this booster's offer
};

/// `IsClickable` of the booster `facts.type`. Every booster needs its unlock level reached and
/// a count. The planes use the common rule: some piece on the board, a count that is not 0 and
/// nothing running. The hammer needs anything on the board (pieces in play, placed pieces or
/// placed obstacles) and a count above 0; the colour ball some piece on the board; the bomb ball
/// some piece or obstacle; these three count as clickable while armed, so a second press reaches
/// the cancel.
bool IsClickable(const BoosterClickFacts& facts);

/// The press on the booster `facts.type` (its `OnClick`). Nothing happens while a reward
/// animation runs. The hammer, colour ball and bomb ball ignore the press when only colour balls
/// are in play and the level placed no pieces (for the hammer and the bomb ball, no obstacles
/// either), since there is nothing they could work on; the planes ignore it while a wave runs. A
/// clickable booster cancels when armed, does nothing while another one is armed, and otherwise
/// arms (the planes are used at once). One that is not clickable does nothing while locked, shows
/// the not-enough popup with stock and opens the booster shop without.
BoosterClick DecideClick(const BoosterClickFacts& facts);

/// The planes count a use for the analytics on every press that passes the common rule outside
/// a reward animation and a running wave, even when another armed booster then makes the press
/// do nothing.
bool PlaneUseReported(const BoosterClickFacts& facts);

}  // namespace game
