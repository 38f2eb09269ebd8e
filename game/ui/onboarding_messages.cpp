/*
 * Maps each onboarding type to how its message is presented and to the key that saves it as seen.
 * Fields an entry does not name keep the defaults of `OnboardingMessage`.
 */
#include "game/ui/onboarding_messages.h"

namespace game {

OnboardingMessage MessageOf(OnboardingType type) {
  switch (type) {
    case OnboardingType::TUTORIAL0:
      return {.text = "Match 2 same colored circles to collect them", .dragTutorial = true};
    case OnboardingType::TUTORIAL1:
      return {.text = "Keep collecting the remaining circles to reach the target",
              .highlight = 1,
              .raisesCanvas = true,
              .firstBackdrop = 0,
              .backdropCount = 3};
    case OnboardingType::TUTORIAL2:
      return {.text = "Follow the next circle here",
              .highlight = 2,
              .firstBackdrop = 3,
              .backdropCount = 3};
    case OnboardingType::TUTORIAL3:
      return {.text = "Complete the level before the circles touch the red line.",
              .highlight = 3,
              .raisesCanvas = true,
              .firstBackdrop = 6,
              .backdropCount = 2};
    case OnboardingType::TUTORIAL4:
      return {.text = "If your stock area is full and you have no moves, the game may be over."};
    default:
      // TUTORIAL5 to TUTORIAL7 land here: null text, no highlight and no backdrops.
      return {};
  }
}

std::optional<std::string> SeenKey(OnboardingType type) {
  const int index = static_cast<int>(type);
  if (index > static_cast<int>(OnboardingType::TUTORIAL6)) return std::nullopt;
  // The digits come from the enum's value, so TUTORIAL3 gives "TUTORIAL3"; renumbering the
  // enumerators would change which saved flag each one uses.
  return "TUTORIAL" + std::to_string(index);
}

}  // namespace game
