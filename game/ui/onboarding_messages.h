#pragma once

#include <optional>
#include <string>

namespace game {

/// The onboarding messages; each name is also the saved key that records it as seen.
enum class OnboardingType : int {
  TUTORIAL0 = 0,
  TUTORIAL1,
  TUTORIAL2,
  TUTORIAL3,
  TUTORIAL4,
  TUTORIAL5,
  TUTORIAL6,
  TUTORIAL7
};

/// How one onboarding message shows on the onboarding panel.
struct OnboardingMessage {
  /// Its text; null for the last types, which keep the text shown before.
  const char* text = nullptr;
  /// The highlight shown while it is open (1 to 3), 0 for none.
  int highlight = 0;
  /// While it is open the canvas sorts at 1, over the board it points at.
  bool raisesCanvas = false;
  /// The backdrops, by index, that start taking taps once it is open.
  int firstBackdrop = 0;
  int backdropCount = 0;
  /// The drag tutorial's message stays until the first drag, and its close starts the level;
  /// the others close by themselves.
  bool dragTutorial = false;
};

/// The message of `type`.
OnboardingMessage MessageOf(OnboardingType type);

/// The saved key that records `type` as seen ("TUTORIAL0" ... "TUTORIAL6"); TUTORIAL7 has none.
std::optional<std::string> SeenKey(OnboardingType type);

}  // namespace game
