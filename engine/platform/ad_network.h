#pragma once

#include "engine/core/event.h"

#include <functional>
#include <string>

namespace engine {

/// What the ad network says about an ad it loaded, showed or paid for.
struct AdInfo {
  std::string adUnitId;
  std::string placement;  ///< the placement name the ad was shown with; empty before a show
  std::string network;    ///< the network that filled it
};

/// Why a load or a show failed.
struct AdError {
  enum class Code { NoFill, NetworkError, NotReady };
  Code code = Code::NoFill;
  std::string message;
};

/// An ad mediation service: one banner, interstitials and rewarded videos, each identified by its
/// ad unit id. Loads and shows answer later through the events, always on the main thread,
/// during a frame; a show is only asked for an ad reported loaded (`Is…Ready`).
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  /// Starts the network's SDK: the platform does it once, as the app starts. It reports
  /// `onSdkInitialized` in a later frame, never inside the call.
  virtual void Initialize() = 0;
  /// The SDK has reported itself started.
  virtual bool IsInitialized() const = 0;
  Event<> onSdkInitialized;

  /// Attaches `value` under `key` to the next loads of `adUnitId` (a header-bidding partner's
  /// answer, for one).
  virtual void SetLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                      const std::string& value) = 0;

  // Banner: created once at the bottom centre of the screen, then loaded (and reloaded by the
  // network) on its own; shown and hidden at will.
  /// Creates the banner of `adUnitId` with `placement` and starts loading it, hidden.
  virtual void CreateBanner(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  Event<const AdInfo&> onBannerLoaded;
  Event<const std::string&, const AdError&> onBannerLoadFailed;  ///< ad unit id, error

  // Interstitial: a full-screen ad the player closes.
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  /// Shows the loaded interstitial; without one, raises `onInterstitialDisplayFailed`.
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;
  Event<const AdInfo&> onInterstitialLoaded;
  Event<const std::string&, const AdError&> onInterstitialLoadFailed;
  Event<const AdInfo&> onInterstitialDisplayed;
  /// Closed by the player; the next one must be loaded.
  Event<const AdInfo&> onInterstitialHidden;
  Event<const AdError&, const AdInfo&> onInterstitialDisplayFailed;

  // Rewarded video: pays its reward only when watched to the end.
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  /// Shows the loaded rewarded video under `placement`; without one, raises
  /// `onRewardedAdDisplayFailed`.
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
  Event<const AdInfo&> onRewardedAdLoaded;
  Event<const std::string&, const AdError&> onRewardedAdLoadFailed;
  Event<const AdInfo&> onRewardedAdDisplayed;
  /// Closed, watched to the end or not; raised after `onRewardedAdReceivedReward` when earned.
  Event<const AdInfo&> onRewardedAdHidden;
  Event<const AdError&, const AdInfo&> onRewardedAdDisplayFailed;
  /// The video was watched to the end: the player has earned the reward.
  Event<const AdInfo&> onRewardedAdReceivedReward;
};

/// A header-bidding partner: asked for a bid before an ad's first load, its answer travels with
/// the load as the ad network's extra parameter.
class HeaderBidding {
 public:
  /// A bid asked for one slot: a banner of `width` x `height`, or a video ad of that size.
  struct BidRequest {
    std::string slotId;
    int width = 0;
    int height = 0;
    bool video = false;
  };
  /// The partner's answer: the bid response, or the error that stood in for it.
  struct BidResult {
    bool ok = false;
    std::string response;  ///< the bid when `ok`, else the error's text
  };

  virtual ~HeaderBidding() = default;

  /// Starts the partner with its app id, telling it which ad network serves its bids.
  virtual void Initialize(const std::string& appId, const std::string& adNetworkName) = 0;
  /// Asks for a bid; `done` is called on the main thread (at once or in a later frame).
  virtual void RequestBid(const BidRequest& request,
                          std::function<void(const BidResult&)> done) = 0;
};

}  // namespace engine
