#include "game/boosters/booster_button_look.h"

namespace game {

namespace {

// The icon sits a little further left when the count badge is beside it than beside the plus.
constexpr float kItemXBesideBadge = -15.0f;
constexpr float kItemXBesidePlus = -11.3f;

}  // namespace

BoosterButtonLook ButtonLook(const BoosterUnlockFacts& facts) {
  BoosterButtonLook look;
  if (!facts.introduced || facts.levelNumber < facts.unlockLevel) {
    look.state = BoosterButtonState::Locked;
    look.lockText = "Level " + std::to_string(facts.unlockLevel);
  } else if (facts.count != 0) {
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
