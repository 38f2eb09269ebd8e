#include "app/game_start.h"

#include "app/analytics_start.h"
#include "engine/host/engine_host.h"
#include "engine/platform/publisher_sdk.h"
#include "engine/platform/remote_config_source.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "game/core/content_catalog.h"
#include "game/scenes/boot_scene.h"
#include "game/scenes/game_scene.h"
#include "game/services/analytics.h"
#include "game/services/game_data_manager.h"
#include "game/services/max_manager.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace app {

bool LoadGameContent(game::ContentCatalog& content, std::ostream& errors) {
  std::filesystem::path dir;
  std::string error;
  if (!game::ContentCatalog::DefaultDir(dir, error)) {
    errors << "ringfall: " << error << "\n";
    return false;
  }
  std::vector<std::string> problems;
  if (!content.Load(dir, problems)) {
    for (const std::string& problem : problems) errors << "ringfall: " << problem << "\n";
    if (problems.empty()) errors << "ringfall: cannot load the content in " << dir.string() << "\n";
    return false;
  }
  return true;
}

bool ApplyLevelOption(const Options& options, const game::ContentCatalog& content,
                      engine::KeyValueStore& store, std::string& error) {
  if (!options.level) return true;
  const int count = static_cast<int>(content.levels().size());
  const int level = *options.level;
  if (level < 1 || level > count) {
    error = "--level " + std::to_string(level) + " is out of range: the content has levels 1 to " +
            std::to_string(count);
    return false;
  }
  if (store.GetInt("level") != level - 1) game::GameDataManager::ForgetLevelAttempts(store);
  store.SetInt("level", level - 1);
  store.SetInt("currentLevel", level - 1);
  // A player at level N has seen the introductions of the boosters unlocked before it.
  for (const game::BoosterSettings& booster : content.boosters()) {
    if (booster.Level < level) store.SetInt(booster.PanelHasKeyName, 1);
  }
  return true;
}

void StartGame(const Options& options, const game::ContentCatalog& content, int spriteBakePixels,
               const Entry& entry) {
  engine::EngineContext::Current().random().Seed(options.seed);
  game::RegisterGameScene(
      {.content = &content,
       .spriteBakePixels = spriteBakePixels,
       .urlOpener = entry.desktop ? std::optional(engine::UrlOpener()) : std::nullopt});

  game::StartupServices services{
      .content = &content,
      .network = entry.desktop && entry.host ? &entry.host->http() : nullptr,
      .offline = options.offline,
      // Asking for a level or its report means playing it, as the start button does.
      .startInGameplay = options.level || options.report};
  // The platform starts the ad network's SDK; the desktop's is the simulated network, drawing
  // from a random source of its own. Kept across scene loads, so one per engine run.
  if (game::MaxManager* ads = game::MaxManager::instance) {
    services.adNetwork = &ads->network();
  } else {
    engine::SimulatedAdNetwork* network =
        engine::SimulatedAdNetwork::Create(options.ads, options.seed);
    network->Initialize();
    services.adNetwork = network;
    services.headerBidding = &network->bidding();
  }
  StartAnalytics(options, entry.host);
  if (!entry.boot || !entry.host) {
    // Straight into the game scene, the kept services as the boot leaves them when it fetches
    // nothing.
    game::AddKeptServices(services);
    if (game::MaxManager* ads = game::MaxManager::instance) ads->InitializeMax();
    if (game::Analytics* analytics = game::Analytics::Instance) analytics->GameStart();
    engine::SceneManager::LoadScene(game::kGameSceneBuildIndex);
    return;
  }
  engine::DesktopPublisherSdk* publisher = engine::DesktopPublisherSdk::Create();
  publisher->Initialize();
  services.publisherSdk = publisher;
  // Without --remote-config the desktop has no remote configuration service, so there is no
  // fetch to wait for and the shipped record is the one in use.
  if (options.remoteConfig) {
    services.remoteConfigSource = [http = &entry.host->http(), at = *options.remoteConfig] {
      return std::make_unique<engine::RemoteConfigSource>(*http, at);
    };
  }
  game::RegisterBootScene(services);
  engine::SceneManager::LoadScene(game::kBootSceneBuildIndex);
}

}  // namespace app
