#pragma once

#include "game/core/ad_settings.h"

namespace game {

/// Whether an interstitial may show now. Once the first interstitial ever has been allowed
/// (`firstEverDisplayed`, a saved flag): when `DelayInSecondsBetweenInterstitialAd` seconds have
/// passed since `lastInterstitialTime`, or `MaxGamesBetweenInterstitialAds` levels have been
/// finished since. Before it: from `DelayInSecondsBeforeFirstInterstitialAd` seconds of app time
/// on, at shown level (`currentLevel` + 1) `MinimumLevelForInterstitialAd` or later. Times are
/// unscaled seconds since the app started.
bool AreInterstitialConditionsMet(const InterstitialDataSO& data, bool firstEverDisplayed,
                                  double now, double lastInterstitialTime,
                                  int gamesPlayedSinceLastInterstitial, int currentLevel);

}  // namespace game
