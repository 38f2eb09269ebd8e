#include "game/boosters/booster_click.h"

namespace game {

namespace {

bool Unlocked(const BoosterClickFacts& f) { return f.levelNumber >= f.unlockLevel; }

// The common rule, which the planes keep.
bool BaseIsClickable(const BoosterClickFacts& f) {
  return Unlocked(f) && f.board.HasAnyPiece() && f.count != 0 && !f.hasProcess;
}

// A press that is not clickable: nothing while locked, else the popup or the shop by the stock.
BoosterClick NotClickable(const BoosterClickFacts& f) {
  if (!Unlocked(f)) return BoosterClick::Nothing;
  return f.count != 0 ? BoosterClick::NotEnoughPopup : BoosterClick::BoosterShop;
}

// Only colour balls in play, and nothing placed that the booster could work on instead.
bool NothingToWorkOn(const BoosterClickFacts& f) {
  const BoosterBoard& b = f.board;
  if (!b.OnlyColourBallsInPlay() || b.levelPlacedPieces > 0) return false;
  return f.type == PowerUpType::ColorfulBall || !b.HasAnyObstacle();
}

}  // namespace

bool IsClickable(const BoosterClickFacts& f) {
  switch (f.type) {
    case PowerUpType::Hammer:
      return Unlocked(f) && f.board.BoardCount() > 0 && f.count > 0;
    case PowerUpType::ColorfulBall:
      return Unlocked(f) && f.board.HasAnyPiece() && f.count != 0;
    case PowerUpType::BombBall:
      return Unlocked(f) && (f.board.HasAnyPiece() || f.board.HasAnyObstacle()) && f.count != 0;
    case PowerUpType::Plane:
      return BaseIsClickable(f);
  }
  return false;
}

BoosterClick DecideClick(const BoosterClickFacts& f) {
  if (f.hasRewardAnimation) return BoosterClick::Nothing;
  if (f.type == PowerUpType::Plane) {
    if (f.planeWaveRunning) return BoosterClick::Nothing;
    if (!IsClickable(f)) return NotClickable(f);
    return f.isFocused ? BoosterClick::Nothing : BoosterClick::UseNow;
  }
  if (NothingToWorkOn(f)) return BoosterClick::Nothing;
  if (!IsClickable(f)) return NotClickable(f);
  if (f.hasProcess) return BoosterClick::Cancel;
  return f.isFocused ? BoosterClick::Nothing : BoosterClick::Arm;
}

bool PlaneUseReported(const BoosterClickFacts& f) {
  return f.type == PowerUpType::Plane && !f.hasRewardAnimation && !f.planeWaveRunning &&
         BaseIsClickable(f);
}

}  // namespace game
