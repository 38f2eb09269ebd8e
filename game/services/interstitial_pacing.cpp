/*
 * Decides from its arguments alone, keeping no state; the caller saves the flag and the times.
 */
#include "game/services/interstitial_pacing.h"

namespace game {

bool AreInterstitialConditionsMet(const InterstitialDataSO& data, bool firstEverDisplayed,
                                  double now, double lastInterstitialTime,
                                  int gamesPlayedSinceLastInterstitial, int currentLevel) {
  if (firstEverDisplayed) {
    return now - lastInterstitialTime >= data.DelayInSecondsBetweenInterstitialAd ||
           gamesPlayedSinceLastInterstitial >= data.MaxGamesBetweenInterstitialAds;
  }
  // `currentLevel` counts from 0: with a minimum level of 5, a value of 4 passes and 3 does not.
  return now >= data.DelayInSecondsBeforeFirstInterstitialAd &&
         currentLevel + 1 >= data.MinimumLevelForInterstitialAd;
}

}  // namespace game
