#include "game/services/interstitial_pacing.h"

#include <gtest/gtest.h>

namespace {

using game::AreInterstitialConditionsMet;
using game::InterstitialDataSO;

TEST(InterstitialPacingTest, TheFirstEverWaitsForTimeAndLevelLaterOnesForTimeOrGames) {
  struct Case {
    const char* name;
    bool firstEverDisplayed;
    double now;
    double last;
    int games;
    int currentLevel;  ///< levels completed; the shown level is one more
    bool met;
  };
  const Case cases[] = {
      // The first start ever: 300 s of app time and level 5.
      {"first ever, early", false, 299, 0, 9, 9, false},
      {"first ever, below level 5", false, 400, 0, 9, 3, false},
      {"first ever, time and level 5", false, 300, 0, 0, 4, true},
      // Later starts (the flag saved): 120 s since the last (0 at start) or 3 games.
      {"later start, 120 s in", true, 120, 0, 0, 0, true},
      {"later start, 119 s in", true, 119, 0, 0, 0, false},
      {"later start, 3 games", true, 10, 0, 3, 0, true},
      {"shortly after the last", true, 500, 450, 2, 9, false},
      {"120 s after the last", true, 570, 450, 0, 9, true},
  };
  const InterstitialDataSO data;
  for (const Case& c : cases) {
    EXPECT_EQ(AreInterstitialConditionsMet(data, c.firstEverDisplayed, c.now, c.last, c.games,
                                           c.currentLevel),
              c.met)
        << c.name;
  }
}

}  // namespace
