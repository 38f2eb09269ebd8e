#pragma once

#include <functional>
#include <memory>

namespace engine {
class AdNetwork;
class HeaderBidding;
class HttpClient;
class PublisherSdk;
class RemoteConfigSource;
}  // namespace engine

namespace game {

class ContentCatalog;

/// The boot scene's build index: the scene the app starts in.
inline constexpr int kBootSceneBuildIndex = 0;

/// What the platform hands the game at start-up. Everything pointed at lives for the run.
struct StartupServices {
  /// The loaded content: the ads' ids, the shipped remote record, the reachability address.
  const ContentCatalog* content = nullptr;
  /// The ad network and its header-bidding partner, started by the platform.
  engine::AdNetwork* adNetwork = nullptr;
  engine::HeaderBidding* headerBidding = nullptr;
  /// The publisher's SDK, started by the platform; the boot waits for it.
  engine::PublisherSdk* publisherSdk = nullptr;
  /// The network the reachability test goes over; nullptr: none (see `InternetChecker::http`).
  engine::HttpClient* network = nullptr;
  /// The network is never reachable (`--offline`).
  bool offline = false;
  /// Makes the remote configuration service; empty when there is none to ask.
  std::function<std::unique_ptr<engine::RemoteConfigSource>()> remoteConfigSource{};
  /// The game scene opens in gameplay, as after the start button, whatever the saved level.
  bool startInGameplay = false;
};

/// Creates the components kept across scene loads that are not live yet, each on a root object
/// of its own: the game-data manager, the ads manager over the ad network (not initialised: the
/// boot does that), the remote configuration manager with the shipped record and the
/// reachability test. With `startInGameplay`, sets the game-data manager's `fromStart`.
void AddKeptServices(const StartupServices& services);

/// Makes the boot scene loadable under build index 0.
void RegisterBootScene(const StartupServices& services);

/// Builds the boot scene into the active scene: the process settings (`GamePreset`), the kept
/// services, the loading screen and the `GameStarter` that loads the game scene once the
/// services are up.
void BuildBootScene(const StartupServices& services);

}  // namespace game
