/*
 * Drives the banner, interstitial and rewarded ads of one ad network, from first load to reward.
 * `InitializeMax` subscribes to the network's events, and from then on those events keep a video
 * ad in stock: a failed load is retried after a growing delay, and a closed or failed display
 * loads the next one. The first load of each kind goes through a bid from the header-bidding
 * partner. Rewarded and interstitial ads share the pacing state, so a reward earned also delays
 * the next interstitial. The type asked for is held in `rewardedType` until the reward event
 * arrives.
 */
#include "game/services/max_manager.h"

#include "engine/core/log.h"
#include "engine/platform/ad_network.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "game/boosters/base_power_up_controller.h"
#include "game/boosters/powerup_manager.h"
#include "game/core/saved_value.h"
#include "game/dailyspin/spin_controller.h"
#include "game/economy/coin_manager.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/level_timer.h"
#include "game/play/ui_controller.h"
#include "game/services/analytics.h"
#include "game/services/internet_checker.h"
#include "game/services/interstitial_pacing.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {
namespace {

// The values run from 0 without gaps, so a value is its name's index.
constexpr std::array<std::string_view, 7> kRewardedTypeNames = {
    "Redline",   "MoveCount",       "DoubleCoin", "Booster", "RedLineAndMoveCount",
    "SpinAgain", "SpinDoubleReward"};

/// The header-bidding partner is told that this mediation network serves its bids.
constexpr const char* kMediationName = "MAX";
constexpr const char* kBannerPlacement = "«placement»";
/// The game runs portrait on phone screens: the phone banner, and video ads of a phone screen.
constexpr int kBannerWidth = 320, kBannerHeight = 50;
constexpr int kVideoWidth = 320, kVideoHeight = 480;
// Caps the wait between load retries at 2^6 = 64 seconds.
constexpr int kMaxRetryExponent = 6;

void ChangeScreen(ScreenType screen) {
  if (ScreenManager* screens = ScreenManager::instance) screens->ChangeScreen(screen);
}

// Levels are stored from 0 and reported from 1; without a canvas the report says 1.
int ShownLevel() {
  const CanvasController* canvas = CanvasController::instance;
  return canvas ? canvas->CurrentLevel() + 1 : 1;
}

// Unscaled, so that slowing or pausing the game's time does not stretch the gap between ads.
float Now() { return static_cast<float>(engine::Time::UnscaledTime()); }

}  // namespace

template <>
std::span<const std::string_view> EnumNames<RewardedTypes>() {
  return kRewardedTypeNames;
}

// A number outside the table, such as 7 or -1, gives an empty view instead of a read past its end.
std::string_view ToString(RewardedTypes value) {
  const auto index = static_cast<std::int64_t>(value);
  if (index < 0 || index >= static_cast<std::int64_t>(kRewardedTypeNames.size())) return {};
  return kRewardedTypeNames[static_cast<std::size_t>(index)];
}

// Doubles with each failure in a row. The callers raise their counter first, so the waits are 2,
// 4, 8, 16, 32 and 64 seconds, then 64 from there on.
float RetryDelaySeconds(int attempt) {
  return std::ldexp(1.0f, std::min(kMaxRetryExponent, attempt));
}

// The network and the partner are kept as pointers, not owned, so both must outlive this object.
MaxManager::MaxManager(engine::AdNetwork& network, engine::HeaderBidding& partner,
                       const AdSettings& settings)
    : _interstitialDataSO(settings.interstitial),
      bannerAdUnitId(settings.bannerAdUnitId),
      adUnitId(settings.adUnitId),
      adInterstitialUnitId(settings.adInterstitialUnitId),
      partnerAppId(settings.partnerAppId),
      bannerSlotId(settings.bannerSlotId),
      interstitialVideoSlotId(settings.interstitialVideoSlotId),
      rewardedVideoSlotId(settings.rewardedVideoSlotId),
      _network(&network),
      _partner(&partner) {}

// The flag makes repeated calls harmless. The partner is initialised before the first bid is
// requested, and the video events are subscribed to before their first loads, so that an early
// answer finds its handler.
void MaxManager::InitializeMax() {
  if (_initialized) return;
  _initialized = true;
  _partner->Initialize(partnerAppId, kMediationName);
  SetUpBanner();
  SubscribeInterstitial();
  LoadInterstitial();
  SubscribeRewarded();
  LoadRewardedAd();
}

// Asks the partner for a bid on `request`, attaches the answer to `unit` on the network, then runs
// `load`. The parameter has to be set before the load that is to use it. `load` runs for a failed
// bid too, so a partner without an offer does not leave the unit unloaded.
void MaxManager::LoadThroughPartner(const engine::HeaderBidding::BidRequest& request,
                                    const std::string& unit,
                                    std::function<void(engine::AdNetwork&)> load) {
  // The bid may be answered after this object is gone; the reference then yields null and the
  // answer is dropped.
  engine::Ref<MaxManager> self(this);
  _partner->RequestBid(
      request, [self, unit, load = std::move(load)](const engine::HeaderBidding::BidResult& bid) {
        MaxManager* ads = self.get();
        if (!ads) return;
        // The answer travels with the load either way: the bid, or the error in its place.
        ads->_network->SetLocalExtraParameter(unit, kPartnerExtraParameterKey, bid.response);
        load(*ads->_network);
      });
}

// The banner.

void MaxManager::SetUpBanner() {
  LoadThroughPartner({.slotId = bannerSlotId, .width = kBannerWidth, .height = kBannerHeight},
                     bannerAdUnitId, [unit = bannerAdUnitId](engine::AdNetwork& network) {
                       network.CreateBanner(unit, kBannerPlacement);
                     });
  _subscriptions.push_back(_network->onBannerLoaded.Subscribe([this](const engine::AdInfo& info) {
    isBannerLoaded = true;
    engine::Log::Info("adUnitId : " + info.adUnitId + "adInfo : " + info.network);
  }));
  _subscriptions.push_back(_network->onBannerLoadFailed.Subscribe(
      [this](const std::string& unit, const engine::AdError& error) {
        isBannerLoaded = false;
        engine::Log::Info("adUnitId : " + unit + "errorInfo : " + error.message);
      }));
}

// `isBannerWanted` holds what the game asked for, while `isBannerLoaded` holds what the network
// reported; the two change independently.
void MaxManager::ShowBanner() {
  if (Analytics* analytics = Analytics::Instance) analytics->BannerShown(bannerAdUnitId);
  isBannerWanted = true;
  _network->ShowBanner(bannerAdUnitId);
}

void MaxManager::HideBanner() {
  isBannerWanted = false;
  _network->HideBanner(bannerAdUnitId);
}

// Interstitials.

void MaxManager::SubscribeInterstitial() {
  // A successful load ends the row of failures, so the next one waits 2 seconds again.
  _subscriptions.push_back(_network->onInterstitialLoaded.Subscribe(
      [this](const engine::AdInfo&) { retryInterstitialAttempt = 0; }));
  _subscriptions.push_back(_network->onInterstitialLoadFailed.Subscribe(
      [this](const std::string&, const engine::AdError&) {
        ++retryInterstitialAttempt;
        StartCoroutine(LoadInterstitialAfter(RetryDelaySeconds(retryInterstitialAttempt)));
      }));
  // Shared by a closed ad and one that failed to display: both have used up the loaded ad. The
  // time is taken here, at the end, so the length of the video does not count towards the delay
  // before the next one.
  auto closed = [this] {
    LoadInterstitial();
    _interstitialAdCompleted = true;
    _lastInterstitialTime = Now();
  };
  _subscriptions.push_back(
      _network->onInterstitialHidden.Subscribe([closed](const engine::AdInfo&) { closed(); }));
  _subscriptions.push_back(_network->onInterstitialDisplayFailed.Subscribe(
      [closed](const engine::AdError&, const engine::AdInfo&) { closed(); }));
}

// The flag is cleared before the bid is answered, so the bid is requested once; later loads and
// retries go straight to the network.
void MaxManager::LoadInterstitial() {
  if (!IsFirstInterstitialLoad) {
    _network->LoadInterstitial(adInterstitialUnitId);
    return;
  }
  IsFirstInterstitialLoad = false;
  LoadThroughPartner({.slotId = interstitialVideoSlotId,
                      .width = kVideoWidth,
                      .height = kVideoHeight,
                      .video = true},
                     adInterstitialUnitId,
                     [unit = adInterstitialUnitId](engine::AdNetwork& network) {
                       network.LoadInterstitial(unit);
                     });
}

engine::Routine MaxManager::LoadInterstitialAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  LoadInterstitial();
}

// The conditions are tested first, and that test can save the first-interstitial flag even when no
// ad is ready. The level count restarts here, at the show, whereas the time restarts when the ad
// ends.
void MaxManager::ShowInterstitial() {
  if (!AreInterstitialConditionsMet() || !_network->IsInterstitialReady(adInterstitialUnitId)) {
    return;
  }
  _interstitialAdCompleted = false;
  _gamesPlayedSinceLastInterstitial = 0;
  _network->ShowInterstitial(adInterstitialUnitId);
}

// More than a query: the first time the conditions hold, it saves the flag, and later calls follow
// the rules for repeated ads. The flag is read from the save each time. `game::` is needed because
// this method's name hides the free function.
bool MaxManager::AreInterstitialConditionsMet() {
  _firstEverInterstitialDisplayed = SavedSwitch(kFirstEverInterstitialDisplayedKey);
  const CanvasController* canvas = CanvasController::instance;
  const bool met = game::AreInterstitialConditionsMet(
      _interstitialDataSO, _firstEverInterstitialDisplayed, engine::Time::UnscaledTime(),
      _lastInterstitialTime, _gamesPlayedSinceLastInterstitial,
      canvas ? canvas->CurrentLevel() : 0);
  if (met && !_firstEverInterstitialDisplayed) {
    engine::PlayerPrefs::SetInt(kFirstEverInterstitialDisplayedKey, 1);
    _firstEverInterstitialDisplayed = true;
  }
  return met;
}

void MaxManager::IncrementGamesPlayed() { ++_gamesPlayedSinceLastInterstitial; }

// Rewarded ads.

void MaxManager::SubscribeRewarded() {
  // Rewarded loads have their own failure counter, so trouble with one kind of video does not
  // lengthen the retries of the other.
  _subscriptions.push_back(
      _network->onRewardedAdLoaded.Subscribe([this](const engine::AdInfo&) { retryAttempt = 0; }));
  _subscriptions.push_back(_network->onRewardedAdLoadFailed.Subscribe(
      [this](const std::string&, const engine::AdError&) {
        ++retryAttempt;
        StartCoroutine(LoadRewardedAdAfter(RetryDelaySeconds(retryAttempt)));
      }));
  // The level timer stopped for the video counts on once it is gone, paid or not; a video
  // closed early would otherwise leave the rest of the level out of its time.
  _subscriptions.push_back(_network->onRewardedAdHidden.Subscribe([this](const engine::AdInfo&) {
    RestartLevelTimer();
    LoadRewardedAd();
  }));
  _subscriptions.push_back(_network->onRewardedAdDisplayFailed.Subscribe(
      [this](const engine::AdError&, const engine::AdInfo&) {
        RestartLevelTimer();
        LoadRewardedAd();
      }));
  _subscriptions.push_back(_network->onRewardedAdReceivedReward.Subscribe(
      [this](const engine::AdInfo&) { OnRewardReceived(); }));
}

// Follows the same pattern as `LoadInterstitial`, with its own flag and slot: one bid, then direct
// loads.
void MaxManager::LoadRewardedAd() {
  if (!IsFirstLoad) {
    _network->LoadRewardedAd(adUnitId);
    return;
  }
  IsFirstLoad = false;
  LoadThroughPartner(
      {.slotId = rewardedVideoSlotId, .width = kVideoWidth, .height = kVideoHeight, .video = true},
      adUnitId, [unit = adUnitId](engine::AdNetwork& network) { network.LoadRewardedAd(unit); });
}

engine::Routine MaxManager::LoadRewardedAdAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  LoadRewardedAd();
}

void MaxManager::ShowRewardedAd(RewardedTypes type) { StartCoroutine(ShowRewardedAdCo(type)); }

// Checks the connection, then the stock, and shows the video if both are there. Without a checker
// the connection test is skipped. The two early exits come before the level timer is stopped, so a
// refused request leaves the level's time running.
engine::Routine MaxManager::ShowRewardedAdCo(RewardedTypes type) {
  if (InternetChecker* checker = InternetChecker::Instance) {
    // The check runs as the checker's own coroutine; its result may be read once this wait is
    // over.
    co_await checker->StartCoroutine(checker->CheckInternetConnection());
    if (!checker->HasInternetConnection()) {
      ChangeScreen(ScreenType::NO_CONNECTION);
      co_return;
    }
  }
  // The reward event does not say what the video was watched for, so the type is remembered here
  // for `OnRewardReceived`.
  rewardedType = type;
  if (!_network->IsRewardedAdReady(adUnitId)) {
    // Nothing is queued: the request ends here, and the player has to ask again once a video has
    // loaded.
    LoadRewardedAd();
    co_return;
  }
  if (LevelTimer* timer = LevelTimer::Instance) timer->StopTimer();
  const std::string placement = RewardedPlacement(type);
  _network->ShowRewardedAd(adUnitId, placement);
  if (Analytics* analytics = Analytics::Instance) {
    analytics->RewardVideoShown(placement, ShownLevel());
  }
}

// A booster video is reported under the name of the booster last opened, or as "Booster" when
// there is none. It is worked out again when the reward comes, so a change of
// `lastOpenedPowerUpController` in between would give the two reports different names.
std::string MaxManager::RewardedPlacement(RewardedTypes type) {
  if (type == RewardedTypes::Booster) {
    const PowerupManager* boosters = PowerupManager::instance;
    if (const BasePowerUpController* booster =
            boosters ? boosters->lastOpenedPowerUpController.get() : nullptr) {
      return std::string(ToString(booster->PowerUpType));
    }
  }
  return std::string(ToString(type));
}

void MaxManager::RestartLevelTimer() {
  if (LevelTimer* timer = LevelTimer::Instance) timer->StartTimer();
}

// The timer is restarted here and again when the video is hidden, so `StartTimer` can run twice
// for one paid video. The collection is reported before the reward is given, so the report
// describes the state the player earned it in.
void MaxManager::OnRewardReceived() {
  RestartLevelTimer();
  // A rewarded ad puts the next interstitial off as an interstitial would.
  _lastInterstitialTime = Now();
  _gamesPlayedSinceLastInterstitial = 0;
  if (Analytics* analytics = Analytics::Instance) {
    analytics->RewardVideoCollected(RewardedPlacement(rewardedType), ShownLevel());
  }
  GiveReward(rewardedType);
}

// Missing controllers are skipped one by one, so a reward may be given in part. The three cases
// that continue a level switch to the game screen before they change anything in play, and also
// raise the continue count.
void MaxManager::GiveReward(RewardedTypes type) {
  CanvasController* canvas = CanvasController::instance;
  UIController* ui = UIController::instance;
  CircleSlotManager* spawner = CircleSlotManager::Instance;
  // Without a coin manager the move rewards add 0 moves, but the level still continues.
  const int movesToAdd = CoinManager::instance ? CoinManager::instance->MovesToAdd : 0;
  switch (type) {
    case RewardedTypes::Redline:
      ChangeScreen(ScreenType::GAME);
      if (spawner) spawner->ExplodeHalfOfCircles();
      if (canvas) canvas->IncreaseCurrentContinueCount();
      break;
    case RewardedTypes::MoveCount:
      ChangeScreen(ScreenType::GAME);
      if (ui) ui->AddMovesCount(movesToAdd);
      if (canvas) canvas->IncreaseCurrentContinueCount();
      break;
    case RewardedTypes::DoubleCoin:
      if (canvas) canvas->GiveDoubleCoin();
      break;
    case RewardedTypes::Booster:
      if (PowerupManager* boosters = PowerupManager::instance) boosters->GiveBoosterShopReward(1);
      break;
    case RewardedTypes::RedLineAndMoveCount:
      ChangeScreen(ScreenType::GAME);
      if (ui) ui->AddMovesCount(movesToAdd);
      if (spawner) spawner->ExplodeHalfOfCircles();
      if (canvas) canvas->IncreaseCurrentContinueCount();
      break;
    case RewardedTypes::SpinAgain:
      if (SpinController* spin = SpinController::Instance) spin->StartSpin();
      break;
    case RewardedTypes::SpinDoubleReward:
      if (SpinController* spin = SpinController::Instance) spin->GiveDoubleReward();
      break;
  }
}

void MaxManager::Awake() {
  instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MaxManager::OnDestroy() {
  // The event handlers hold a bare `this`, so they must be gone before the object is. Bids still
  // out are covered by the reference in `LoadThroughPartner` instead.
  _subscriptions.clear();
  if (instance == this) instance = nullptr;
}

}  // namespace game
