// The program's start through the boot scene: the loading bar while the services start, then
// the game scene, on a headless engine like `ringfall --headless`.
#include "app/game_start.h"
#include "app/options.h"
#include "engine/host/headless_driver.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/time.h"
#include "game/boosters/base_power_up_controller.h"
#include "game/boosters/booster_price.h"
#include "game/boosters/powerup_manager.h"
#include "game/core/event_manager.h"
#include "game/play/ui_controller.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "tests/game/scenes/scene_test_support.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

using game::scene_test::Content;
using namespace std::chrono_literals;
using Kind = test::LocalHttpServer::Reply::Kind;

// Build index 0 is the boot scene and 1 the game scene.
int ActiveScene() { return engine::SceneManager::GetActiveScene()->buildIndex(); }

/// A fresh program on `store`, started as `ringfall --headless` starts.
class Program {
 public:
  // The driver is a member, so it is built before the constructor body starts the game on its
  // host. It keeps a pointer to the store, so the store must outlive the Program; the tests
  // declare the store first.
  Program(const app::Options& options, engine::MemoryKeyValueStore& store)
      : _driver({.store = &store}) {
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(app::ApplyLevelOption(options, Content(), store, error)) << error;
    app::StartGame(options, Content(), 32, {.host = &_driver.host(), .boot = true});
  }

  engine::HeadlessDriver& driver() { return _driver; }

  /// Runs frames, with real time for replies from the network, until the game scene has loaded
  /// (or `seconds` of game time have passed); the game seconds it took.
  double RunUntilTheGameScene(double seconds) {
    // The limit is a number of frames, so a server that never answers cannot hold the loop. At
    // 0.02 s a frame, 2 seconds would allow 100 frames.
    const int frames = static_cast<int>(seconds / _driver.frameSeconds());
    for (int frame = 0; frame < frames && ActiveScene() != 1; ++frame) {
      _driver.RunFrame();
      // Frames advance game time much faster than real time; without the pause the limit could run
      // out before a local reply arrives.
      std::this_thread::sleep_for(1ms);
    }
    // Counted from the program's start, not from this call, so a second call returns the total of
    // both.
    return engine::Time::TimeSinceStart();
  }

 private:
  engine::HeadlessDriver _driver;
};

// Runs three starts that differ in saved progress and the level option, with no remote
// configuration set. Each must leave the boot scene quickly and open the expected screen.
TEST(BootTest, TheLoadingBarShowsThenTheStartScreenWithoutWaitingForAMissingRemoteService) {
  struct Case {
    const char* name;
    std::optional<int> level;  ///< --level
    int savedLevel;            ///< levels completed on the saved state
    game::ScreenType opens;
  };
  // Only saved progress without a level option leads to the home screen; a fresh state and an
  // explicit level both go straight into play.
  const Case cases[] = {
      {"fresh install", std::nullopt, 0, game::ScreenType::GAME},
      {"a player past the first level", std::nullopt, 3, game::ScreenType::HOME},
      {"--level", 3, 0, game::ScreenType::GAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case, so no progress carries over from the case before.
    engine::MemoryKeyValueStore store;
    store.SetInt(game::SavedProgress::kLevelKey, c.savedLevel);
    store.SetInt("currentLevel", c.savedLevel);
    app::Options options;
    options.level = c.level;
    Program program(options, store);
    EXPECT_EQ(ActiveScene(), 0);
    ASSERT_NE(engine::SceneManager::GetActiveScene()->FindRoot("Boot Canvas"), nullptr);
    // The limit of 2 s is only a stop for the loop; the bound of 1 s is what shows that nothing
    // waited for a remote service.
    EXPECT_LT(program.RunUntilTheGameScene(2), 1.0)
        << "the ad network's half second, the bar's run";
    ASSERT_EQ(ActiveScene(), 1);
    // Gives the game scene a frame to run before its opened screen is read.
    program.driver().RunFrame();
    EXPECT_EQ(game::ScreenManager::instance->lastScreen, c.opens);
  }
}

// Follows one fetched number, a level reward of 80, to two places: the booster prices after boot
// and the coins added by a win.
TEST(BootTest, AFetchedLevelRewardPricesTheBoostersAndPaysTheNextWin) {
  test::TempDir dir{"ringfall-boot"};
  // The stream is a temporary, closed at the end of this statement, so the whole file is written
  // before the program starts. LevelConfig is itself JSON inside a string, hence the escaped
  // quotes.
  std::ofstream(dir / "remote.json")
      << R"({"LevelConfig": "{\"LevelRewardPrice\": 80, \"MaxLevel\": 59, \"LoopStartLevel\": 40}",
             "MoveCountIndex": 1})";
  app::Options options;
  options.remoteConfig = (dir / "remote.json").string();
  engine::MemoryKeyValueStore store;
  Program program(options, store);
  program.RunUntilTheGameScene(2);
  ASSERT_EQ(ActiveScene(), 1);

  const game::PowerupManager* boosters = game::PowerupManager::instance;
  // An empty list would let the loop below pass without checking a price.
  ASSERT_FALSE(boosters->PowerUpsControllers.empty());
  for (const game::BasePowerUpController* booster : boosters->PowerUpsControllers) {
    SCOPED_TRACE(game::ToString(booster->PowerUpType));
    EXPECT_EQ(booster->Price, game::BoosterPrice(80, booster->PowerUpType));
    // A fixed figure beside the computed one: 80 gives a hammer price of 800, ten times the
    // reward. The comparison above alone would also pass if BoosterPrice itself changed.
    if (booster->PowerUpType == game::PowerUpType::Hammer) {
      EXPECT_EQ(booster->Price, 800);
    }
  }

  engine::HeadlessDriver& driver = program.driver();
  driver.RunSeconds(2.4);  // the level is generated and its first piece held
  game::CanvasController* canvas = game::CanvasController::instance;
  // Read before the win, so that the check below measures only what the win adds.
  const float before = canvas->Currency();
  game::UIController::instance->isLevelCompleted = true;  // the goals check saw every goal met
  game::EventManager::instance->FinishLevel(true);
  ASSERT_TRUE(driver.RunUntil([&] { return canvas->winPanel->activeInHierarchy(); }, 600));
  EXPECT_EQ(canvas->Currency(), before + 80);
  // The fetched loop bounds are past the catalogue; play keeps the shipped ones.
  EXPECT_EQ(canvas->maxLevel, Content().remoteConfig().MaxLevel);
  EXPECT_EQ(canvas->loopStartLevel, Content().remoteConfig().LoopStartLevel);
}

// Three ways for a server to fail must end alike: the boot scene waits until about 8 s of game
// time, then the game loads with the shipped reward and a single log line tells of it.
TEST(BootTest, AServerThatHangsBreaksOffOrAnswersGarbageKeepsTheShippedRecordAndTheEightSeconds) {
  for (const Kind kind : {Kind::Hang, Kind::CloseMidReply, Kind::Garbage}) {
    SCOPED_TRACE(static_cast<int>(kind));
    test::LocalHttpServer server;
    // The scripted body offers a reward of 80, which must not replace the shipped one compared
    // below.
    server.Script({{.kind = kind, .body = R"({"LevelConfig": "{\"LevelRewardPrice\": 80}"})"}});
    app::Options options;
    options.remoteConfig = server.Url("/config");
    engine::MemoryKeyValueStore store;
    // Set up before the Program so that lines logged during its start are captured too.
    test::LogCapture log{engine::LogLevel::Info};
    Program program(options, store);
    // The loop stops at its 7.9 s limit; the bound is a little lower because the limit is cut to
    // whole frames.
    EXPECT_GT(program.RunUntilTheGameScene(7.9), 7.85);
    EXPECT_EQ(ActiveScene(), 0) << "still waiting";
    // The limits of the two calls add up to about 8.15 s, so a total below 8.1 means that the
    // scene change ended the loop, not the limit.
    EXPECT_LT(program.RunUntilTheGameScene(0.25), 8.1);
    ASSERT_EQ(ActiveScene(), 1) << "loaded at the time-out";
    EXPECT_EQ(game::RemoteConfigManager::Instance->RemoteConfig.LevelRewardPrice,
              Content().remoteConfig().LevelRewardPrice);
    EXPECT_EQ(game::RemoteConfigManager::Instance->moveCountIndex, 1);
    const auto said = std::count_if(log.lines().begin(), log.lines().end(), [](const auto& line) {
      return line.starts_with("remote configuration: ");
    });
    // Exactly one line: the failure is reported, and not once per frame or per attempt.
    EXPECT_EQ(said, 1);
    const auto line = std::find_if(log.lines().begin(), log.lines().end(), [&](const auto& l) {
      return l.find(server.Url("/config")) != l.npos;
    });
    // ASSERT, because the next check dereferences the iterator.
    ASSERT_NE(line, log.lines().end());
    EXPECT_NE(line->find("the record in use stays"), std::string::npos) << *line;
  }
}

}  // namespace
