#pragma once

#include <optional>
#include <string>

namespace game {

/// The three looks of a booster button.
enum class BoosterButtonState {
  Locked,      ///< padlock and "Level N" on the passive frame; the button is disabled
  Stocked,     ///< the icon on the active frame with the count badge
  OutOfStock,  ///< the icon on the active frame with the plus button and the authored label
};

/// What a booster button's look and introduction are decided from.
struct BoosterUnlockFacts {
  int levelNumber = 1;      ///< the level being played, counted from 1 (`currentLevel + 1`)
  int unlockLevel = 1;      ///< `Level`: the first level number the booster can be used at
  bool introduced = false;  ///< the store holds the booster's `PanelHasKeyName`
  int count = 0;            ///< `Count`; nothing clamps it, so it may be negative
};

/// The icon's anchored x beside the count badge, and beside the plus button: it sits a little
/// further left when the badge is beside it.
inline constexpr float kItemXBesideBadge = -15.0f;
inline constexpr float kItemXBesidePlus = -11.3f;

/// The lock label of a booster unlocked at level number `unlockLevel`: "Level " and the number.
std::string LockText(int unlockLevel);

/// The look `AdjustButton` gives the button.
struct BoosterButtonLook {
  BoosterButtonState state = BoosterButtonState::Locked;
  std::string lockText;                ///< "Level " and the unlock level while locked, else empty
  std::string countText;               ///< the count on the badge while stocked, else empty
  std::optional<float> itemAnchoredX;  ///< the icon's anchored x once unlocked (y and z kept)
};

/// The button's look: locked until the booster has been introduced and the level number has
/// reached its unlock level, then stocked while the count is not 0 and out of stock at 0.
BoosterButtonLook ButtonLook(const BoosterUnlockFacts& facts);

/// `CheckPanel`: the booster's introduction is due, which is exactly at its unlock level and
/// only until it has been introduced once.
bool CheckPanel(const BoosterUnlockFacts& facts);

}  // namespace game
