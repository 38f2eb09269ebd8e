#include "app/game_start.h"

#include "app/analytics_start.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "game/core/content_catalog.h"
#include "game/scenes/game_scene.h"
#include "game/services/game_data_manager.h"
#include "game/services/internet_checker.h"
#include "game/services/max_manager.h"

#include <filesystem>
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
  store.SetInt("level", level - 1);
  store.SetInt("currentLevel", level - 1);
  // A player at level N has seen the introductions of the boosters unlocked before it.
  for (const game::BoosterSettings& booster : content.boosters()) {
    if (booster.Level < level) store.SetInt(booster.PanelHasKeyName, 1);
  }
  return true;
}

void StartGame(const Options& options, const game::ContentCatalog& content, int spriteBakePixels) {
  engine::EngineContext::Current().random().Seed(options.seed);
  game::RegisterGameScene({.content = &content, .spriteBakePixels = spriteBakePixels});
  // Kept across scene loads, so one per engine run.
  game::GameDataManager* data = game::GameDataManager::instance;
  if (!data) {
    data = engine::GameObject::Create("GameData")->AddComponent<game::GameDataManager>();
  }
  // The ads and the reachability test they ask for, kept the same way; the desktop's ad network
  // is the simulated one, drawing from a random source of its own.
  if (!game::MaxManager::instance) {
    engine::SimulatedAdNetwork* network =
        engine::SimulatedAdNetwork::Create(options.ads, options.seed);
    game::MaxManager* ads =
        engine::GameObject::Create("Max Manager")
            ->AddComponent<game::MaxManager>(*network, network->bidding(), content.ads());
    ads->InitializeMax();
  }
  if (!game::InternetChecker::Instance) {
    auto* checker =
        engine::GameObject::Create("Internet Checker")->AddComponent<game::InternetChecker>();
    // The game has no probe address of its own yet, so the connection is there unless
    // --offline says it is not.
    const bool reachable = !options.offline;
    checker->probe = [reachable](const std::function<void(bool)>& answer) { answer(reachable); };
  }
  StartAnalytics(options);
  // Asking for a level or its report means playing it, as the start button does; otherwise a
  // saved player past the first level starts on the main menu.
  if (options.level || options.report) data->fromStart = true;
  engine::SceneManager::LoadScene(game::kGameSceneBuildIndex);
}

}  // namespace app
