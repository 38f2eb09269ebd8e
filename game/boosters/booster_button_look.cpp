/*
 * Derives the button's look and whether the introduction is due from the given facts alone.
 */
#include "game/boosters/booster_button_look.h"

namespace game {

std::string LockText(int unlockLevel) { return "Level " + std::to_string(unlockLevel); }

BoosterButtonLook ButtonLook(const BoosterUnlockFacts& facts) {
  BoosterButtonLook look;
  // With unlock level 5, a booster not yet introduced stays locked even at level 5 or 6.
  if (!facts.introduced || facts.levelNumber < facts.unlockLevel) {
    look.state = BoosterButtonState::Locked;
    look.lockText = LockText(facts.unlockLevel);
  } else if (facts.count != 0) {
    // A negative count also lands here.
    look.state = BoosterButtonState::Stocked;
    look.countText = std::to_string(facts.count);
    look.itemAnchoredX = kItemXBesideBadge;
  } else {
    look.state = BoosterButtonState::OutOfStock;
    look.itemAnchoredX = kItemXBesidePlus;
  }
  return look;
}

bool CheckPanel(const BoosterUnlockFacts& facts) {
  return facts.levelNumber == facts.unlockLevel && !facts.introduced;
}

}  // namespace game
