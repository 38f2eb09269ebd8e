#pragma once

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/platform/ad_network.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;

/// How the simulated network answers loads.
struct SimulatedAdSettings {
  float fill = 1;        ///< chance, 0..1, that a load that does not fail outright fills
  float fail = 0;        ///< chance, 0..1, that a load fails outright (a network error)
  float latency = 0.5f;  ///< real seconds a load takes, at most kMaxLatency
  /// An hour: a load that takes longer never comes within a session.
  static constexpr float kMaxLatency = 3600;

  /// Reads "fill=0.7,fail=0.2,latency=1.5": any of the three fields, each at most once, in any
  /// order. On bad text returns false with one line in `error` naming the field, and keeps `out`.
  static bool Parse(std::string_view text, SimulatedAdSettings& out, std::string& error);
};

/// The header-bidding partner of the desktop: every bid is answered at once, with a made-up
/// response naming the slot and size. Starting it logs one line.
class SimulatedHeaderBidding final : public HeaderBidding {
 public:
  void Initialize(const std::string& appId, const std::string& adNetworkName) override;
  void RequestBid(const BidRequest& request, std::function<void(const BidResult&)> done) override;

  const std::string& appId() const { return _appId; }

 private:
  std::string _appId;
};

/// The ad network of the desktop: it reports itself started `settings.latency` real seconds after
/// `Initialize`, and loads complete after `settings.latency` real seconds as filled or failed
/// (whether it has started or not), drawn from a random source of its own (seeded, so a headless
/// run is the same every time, and the game's own random numbers are untouched). Its ads are drawn
/// with the engine's interface on a canvas of their own over everything, and are real buttons, so
/// taps (a player's or a script's) work on them:
/// - the banner: a strip at the bottom of the screen, an "Ad" tag and a sample line, letting
///   taps through;
/// - the interstitial: a full-screen ad whose close button comes after
///   `kInterstitialCloseDelaySeconds` real seconds;
/// - the rewarded video: a full-screen ad counting down `kRewardedSeconds` real seconds, with a
///   close button from the start; closed after the countdown it pays the reward (then hides),
///   closed before it only hides.
/// One ad unit a format: the ad unit ids given are handed back in the events.
///
/// Lives on a root object kept across scene loads (`Create`). Main thread only.
class SimulatedAdNetwork final : public Component, public AdNetwork {
 public:
  static constexpr float kInterstitialCloseDelaySeconds = 2;
  static constexpr float kRewardedSeconds = 5;
  /// The network's name in its events.
  static constexpr const char* kNetworkName = "Simulated";

  enum class Format { None, Interstitial, Rewarded };

  SimulatedAdNetwork(const SimulatedAdSettings& settings, std::uint64_t seed);

  /// A root object "Ad Network", kept across scene loads, holding a new simulator and its canvas.
  /// Call while a runtime is alive.
  static SimulatedAdNetwork* Create(const SimulatedAdSettings& settings, std::uint64_t seed);

  /// The partner whose bids go with this network's loads.
  SimulatedHeaderBidding& bidding() { return _bidding; }

  void Initialize() override;
  bool IsInitialized() const override { return _initialized; }
  void SetLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                              const std::string& value) override;
  void CreateBanner(const std::string& adUnitId, const std::string& placement) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

  // What shows, for players that are scripts and for tests.
  /// The full-screen ad on screen, or None.
  Format shown() const { return _shown; }
  /// The banner is loaded and on screen.
  bool BannerOnScreen() const;
  /// The height of the banner's top edge above the bottom of the screen, in pixels.
  float BannerTopPixels() const;
  /// Real seconds left of the rewarded video's countdown (0 once it is done or none shows).
  float SecondsLeft() const;
  /// The close button of the full-screen ad showing, once it can be tapped; nullptr otherwise.
  Button* closeButton() const;
  /// The value attached under `key` to `adUnitId`, empty when none is.
  std::string LocalExtraParameter(const std::string& adUnitId, const std::string& key) const;

  /// Builds the canvas and its ads (hidden).
  void Awake() override;
  /// Reports the start when it is due, completes the loads that are due and runs the shown ad's
  /// clock (real time).
  void Update() override;

 private:
  struct PendingLoad {
    Format format;  ///< None: the banner
    std::string adUnitId;
    double dueAt;  ///< real seconds
  };
  struct FullScreenAd {
    GameObject* root = nullptr;
    Button* close = nullptr;
    Text* countdown = nullptr;  ///< rewarded only
    bool ready = false;         ///< loaded and not shown yet
    std::string adUnitId;       ///< of the last load
  };

  void StartLoad(Format format, const std::string& adUnitId);
  void CompleteLoad(const PendingLoad& load);
  /// The interstitial's or the rewarded video's screen and state.
  FullScreenAd& AdOf(Format format) {
    return format == Format::Rewarded ? _rewarded : _interstitial;
  }
  const FullScreenAd* Shown() const;
  /// Shows the loaded ad of `format`, or says it failed to.
  void Show(Format format, const std::string& adUnitId, const std::string& placement);
  /// A rounded rectangle of `color` filling `rect`; `sharpness` shrinks its corners.
  Image* AddRounded(RectTransform* rect, Color color, float sharpness, bool raycast);
  /// The shown ad's clock: the interstitial's close button, the video's countdown.
  void RunShownAd();
  /// The tap on the shown ad's close button.
  void Close();
  AdInfo InfoOf(const std::string& adUnitId, const std::string& placement = {}) const;
  void BuildBanner(GameObject* canvas);
  FullScreenAd BuildFullScreen(GameObject* canvas, const std::string& name,
                               const std::string& title, const std::string& line);

  SimulatedAdSettings _settings;
  Random _random;
  SimulatedHeaderBidding _bidding;
  std::shared_ptr<Sprite> _rounded;
  std::vector<PendingLoad> _loads;
  std::map<std::string, std::map<std::string, std::string>> _extras;  ///< ad unit, key, value
  std::optional<double> _initializedAt;  ///< real seconds the start is reported at
  bool _initialized = false;

  std::string _bannerUnit, _bannerPlacement;
  bool _bannerLoaded = false, _bannerWanted = false;
  GameObject* _banner = nullptr;
  FullScreenAd _interstitial, _rewarded;

  Format _shown = Format::None;
  std::string _shownUnit, _shownPlacement;
  double _shownAt = 0;  ///< real seconds
};

}  // namespace engine
