#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

/// The interstitials' pacing settings.
struct InterstitialDataSO {
  /// Seconds of app running time before the very first interstitial ever.
  float DelayInSecondsBeforeFirstInterstitialAd = 300;
  /// Seconds since the last interstitial (or rewarded ad) after which another may show.
  float DelayInSecondsBetweenInterstitialAd = 120;
  /// Finished levels after which another interstitial may show whatever the time.
  int MaxGamesBetweenInterstitialAds = 3;
  /// The lowest level number (from 1) of the very first interstitial.
  int MinimumLevelForInterstitialAd = 5;
};

/// Everything the ads manager is configured with: the pacing, the ad unit ids of the ad network
/// (16 hexadecimal digits each) and the header-bidding partner's app and slot ids (UUIDs). The
/// ids belong to the publisher's ad accounts.
struct AdSettings {
  InterstitialDataSO interstitial;
  std::string bannerAdUnitId;
  std::string adUnitId;  ///< rewarded videos
  std::string adInterstitialUnitId;
  std::string partnerAppId;
  std::string bannerSlotId;
  std::string interstitialVideoSlotId;
  std::string rewardedVideoSlotId;
};

/// Reads content/ads.json. Refused: a missing or unknown field, a negative delay, a game count
/// or level below 1, an ad unit id that is not 16 hexadecimal digits, a partner id that is not a
/// UUID (8-4-4-4-12 hexadecimal digits). On failure `error` is one line naming the file and
/// field, and `out` is kept.
bool ParseAdSettings(std::string_view text, std::string_view fileName, AdSettings& out,
                     std::string& error);
bool LoadAdSettings(const std::filesystem::path& file, AdSettings& out, std::string& error);

}  // namespace game
