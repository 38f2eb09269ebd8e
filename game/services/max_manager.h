#pragma once

#include "engine/core/event.h"
#include "engine/platform/ad_network.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/core/ad_settings.h"
#include "game/core/vocabulary.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// What a rewarded ad pays for. The values are 32-bit; the name of a value is also the rewarded
/// ad's placement name (a booster's is its booster's name).
enum class RewardedTypes : std::int32_t {
  Redline = 0,
  MoveCount = 1,
  DoubleCoin = 2,
  Booster = 3,
  RedLineAndMoveCount = 4,
  SpinAgain = 5,
  SpinDoubleReward = 6,
};

/// The value's name, spelled as the enumerator; empty outside the enumeration.
std::string_view ToString(RewardedTypes value);
template <>
std::span<const std::string_view> EnumNames<RewardedTypes>();

/// Seconds before the next load after `attempt` (1 or more) load failures in a row: 2 to the
/// power of `attempt`, at most 64.
float RetryDelaySeconds(int attempt);

/// The game's one gateway to the ad network and its header-bidding partner: the bottom banner
/// during gameplay from level 5 on, interstitials at the end of levels and on the way back to
/// the main menu under the pacing rules (`AreInterstitialConditionsMet`), and rewarded ads for
/// continues, doubled coins, boosters and the daily spin, whose reward is granted when the network
/// reports it earned. One live instance, published when it is created; its object is kept across
/// scene loads. `InitializeMax` runs once, with the network and partner set.
///
/// In this header, in order: `instance`; the network; the fields; initialisation; the banner;
/// interstitials; rewarded ads; lifecycle.
class MaxManager final : public engine::Component {
 public:
  static inline MaxManager* instance = nullptr;
  /// The saved flag of the first interstitial ever allowed (int, 1 once allowed).
  static constexpr const char* kFirstEverInterstitialDisplayedKey =
      "FirstEverInterstitialDisplayed";
  /// The key under which a header-bidding answer travels with a load.
  static constexpr const char* kPartnerExtraParameterKey = "header_bidding_response";

  /// The ad network and its partner; both must outlive the manager.
  MaxManager(engine::AdNetwork& network, engine::HeaderBidding& partner,
             const AdSettings& settings);

  engine::AdNetwork& network() const { return *_network; }

  /// The purpose of the rewarded ad being shown.
  RewardedTypes rewardedType = RewardedTypes::Redline;
  /// The network has a banner loaded.
  bool isBannerLoaded = false;
  /// The game asks for the banner (between `ShowBanner` and `HideBanner`).
  bool isBannerWanted = false;
  InterstitialDataSO _interstitialDataSO;
  /// Levels finished since the last interstitial or rewarded ad.
  int _gamesPlayedSinceLastInterstitial = 0;
  /// Unscaled seconds since the app started of the last interstitial close or rewarded reward.
  float _lastInterstitialTime = 0;
  bool _firstEverInterstitialDisplayed = false;
  /// False while an interstitial is on screen.
  bool _interstitialAdCompleted = true;
  std::string bannerAdUnitId, adUnitId, adInterstitialUnitId;
  std::string partnerAppId, bannerSlotId, interstitialVideoSlotId, rewardedVideoSlotId;
  /// Load failures in a row of rewarded ads and of interstitials.
  int retryAttempt = 0;
  int retryInterstitialAttempt = 0;
  /// The first load of each goes through the header-bidding partner.
  bool IsFirstLoad = true;
  bool IsFirstInterstitialLoad = true;

  /// Starts the partner, creates and loads the banner, subscribes to the network's events and
  /// loads the first interstitial and rewarded ad. Once.
  void InitializeMax();

  /// Reports the banner shown (`Analytics::BannerShown`, its ad unit id the placement), then
  /// shows it (hidden until it has loaded).
  void ShowBanner();
  void HideBanner();
  /// The banner is on the screen: asked for and loaded.
  bool BannerOnScreen() const { return isBannerWanted && isBannerLoaded; }

  /// Shows an interstitial when the pacing allows it and one is ready: `InterStitialAdCompleted`
  /// turns false until it closes, and the games counter starts again. Otherwise nothing changes.
  void ShowInterstitial();
  /// True unless an interstitial is on screen; the level-end routines wait for it.
  bool InterStitialAdCompleted() const { return _interstitialAdCompleted; }
  /// The pacing rule (interstitial_pacing.h) over this manager's counters, the app's unscaled
  /// time and the player's level; reads the saved first-ever flag, and writes it when the first
  /// interstitial ever is allowed, shown or not.
  bool AreInterstitialConditionsMet();
  /// One more level finished.
  void IncrementGamesPlayed();
  /// Loads an interstitial, the first time through the header-bidding partner; a failure
  /// loads again after `RetryDelaySeconds` of game time.
  void LoadInterstitial();

  /// Starts the rewarded-ad routine for `type`: the reachability test first (`InternetChecker`;
  /// no connection opens the no-connection notice, no checker skips the test); then, with a
  /// rewarded ad ready, the level timer stops and the ad shows under `RewardedPlacement(type)`,
  /// reported as shown (`Analytics::RewardVideoShown`); without one a load is asked for and
  /// nothing shows. When the ad reports its reward earned, the level timer runs again, both
  /// pacing counters start again, the reward is reported collected under the same placement and
  /// the reward of the type is granted: a continue (back to the game, the top cleared and/or 5
  /// more moves, one more continue counted), the double coin, one booster of the booster shop's
  /// offer, another spin of the daily wheel or its reward paid twice. A video closed, paid or
  /// not, lets the level timer count on.
  void ShowRewardedAd(RewardedTypes type);
  /// The placement name of a rewarded ad for `type`: its name, or for `Booster` the name of the
  /// booster the booster shop shows (its name when there is none).
  static std::string RewardedPlacement(RewardedTypes type);
  /// Loads a rewarded ad, the first time through the header-bidding partner; a failure loads
  /// again after `RetryDelaySeconds` of game time.
  void LoadRewardedAd();

  void Awake() override;
  void OnDestroy() override;

 private:
  /// Asks the partner for a bid for `request`, then attaches its answer to `unit`'s loads and
  /// runs `load`.
  void LoadThroughPartner(const engine::HeaderBidding::BidRequest& request, const std::string& unit,
                          std::function<void(engine::AdNetwork&)> load);
  /// Asks the partner for a banner bid, then creates the banner with its answer; subscribes to
  /// the banner's events.
  void SetUpBanner();
  void SubscribeInterstitial();
  void SubscribeRewarded();
  void OnRewardReceived();
  void RestartLevelTimer();
  /// Grants the reward of `type`, in the order of its steps.
  void GiveReward(RewardedTypes type);
  engine::Routine ShowRewardedAdCo(RewardedTypes type);
  engine::Routine LoadInterstitialAfter(float seconds);
  engine::Routine LoadRewardedAdAfter(float seconds);

  engine::AdNetwork* _network;
  engine::HeaderBidding* _partner;
  bool _initialized = false;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
