#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

#include <set>

namespace engine {
class AdNetwork;
class PublisherSdk;
class Slider;
}  // namespace engine

namespace game {

/// The boot scene's loader. Before the game scene loads, three services should be up: the ad
/// network's SDK, the publisher's SDK, and the remote configuration, which is fetched only once
/// the publisher's SDK is up. It waits for their three reports, but never longer than
/// `kTimeOutSeconds`: the loading bar creeps to its end over that time; when all three have
/// reported it runs to its end at `kFinishSpeed` instead. Either way the ads manager is
/// initialised and the game scene loaded, once. A service that reports after the boot scene is
/// gone reaches nothing.
class GameStarter final : public engine::Component {
 public:
  /// The services waited for.
  enum class Awaitables { Max = 0, Korvel = 1, Remote = 2 };

  /// The longest the boot waits, seconds.
  static constexpr float kTimeOutSeconds = 8;
  /// How fast the bar runs to its end once every service has reported, per second.
  static constexpr float kFinishSpeed = 10;

  /// The loading bar, 0 to 1.
  engine::Required<engine::Slider> slider{this, "slider"};
  /// The platform's ad network and publisher SDK, started before the boot scene; one that is
  /// missing never reports.
  engine::AdNetwork* adNetwork = nullptr;
  engine::PublisherSdk* publisherSdk = nullptr;
  /// Every service has reported and the bar's last run has begun.
  bool isSceneLoaded = false;

  /// The services not reported yet.
  const std::set<Awaitables>& awaitables() const { return _awaitables; }

  /// The publisher's SDK is up: then the remote configuration is fetched (with no remote service
  /// to ask, there is nothing to wait for and it counts as reported).
  void OnKorvelCoreInitialized();
  void OnMaxLoaded();
  void OnRemoteConfigLoaded();
  /// Once every service has reported: stops the time-out bar, initialises the ads manager and
  /// runs the bar to its end (`ContinueLoadingScene`).
  void TryLoadScene();

  /// Subscribes to the two SDKs' start reports.
  void Awake() override;
  /// Starts the time-out bar (`StartLoadingScene`).
  void Start() override;
  /// Unsubscribes from every service still awaited.
  void OnDestroy() override;

 private:
  /// The bar creeps from 0 to 1 over the time-out; at its end, with some service still silent,
  /// a fetch still out is given up, the ads manager initialised and the game scene loaded.
  engine::Routine StartLoadingScene();
  /// Every frame: at 1 the game scene loads; short of it the bar moves up by `kFinishSpeed` times
  /// the frame's time.
  engine::Routine ContinueLoadingScene();
  void InitializeAds();
  void LoadGameScene();

  std::set<Awaitables> _awaitables{Awaitables::Max, Awaitables::Korvel, Awaitables::Remote};
  bool _loadAsked = false;
  engine::Subscription _max, _korvel, _remote;
};

}  // namespace game
