// A whole level with chained goals, played headless by the bot: the fixture level hangs a red
// chain across the container and, under it, a blue one that waits for it.
#include "app/autoplay.h"
#include "app/headless_game.h"
#include "app/options.h"
#include "engine/scene/game_object.h"
#include "game/core/content_catalog.h"
#include "game/core/level_manager.h"
#include "game/layouts/additional_goal_obstacle_controller.h"
#include "game/pieces/level_editor_handler.h"
#include "game/play/goal_image_handler.h"
#include "tests/support/content_with_levels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

/// The shipped piece templates, theme and difficulty with the fixture as the only level.
game::ContentCatalog FixtureContent() {
  // The path starts at the source directory, so the fixture is found whatever directory the test
  // runs in.
  std::ifstream file(std::filesystem::path(RINGFALL_SOURCE_DIR) /
                     "tests/game/layouts/chained_level.json");
  return test::ContentWith({nlohmann::json::parse(file)});
}

TEST(ChainedLevelTest, TheBotWinsBreakingTheRedChainAndThenTheBlueOneThatWaitsForIt) {
  const game::ContentCatalog content = FixtureContent();
  // The game keeps the bot's address. Declared first, the bot is destroyed last and outlives the
  // game.
  app::AutoplayBot bot;
  app::HeadlessGame game(&bot, {});
  app::Options options;
  options.level = 1;
  // A fixed seed keeps the run the same each time.
  options.seed = 1;
  std::string error;
  ASSERT_TRUE(game.Start(options, content, 32, error)) << error;
  app::LevelWatcher watcher;
  engine::HeadlessDriver& driver = game.driver();
  // The limit of RunUntil counts frames, as the long run below shows by dividing 600 seconds by
  // the length of a frame.
  ASSERT_TRUE(driver.RunUntil([] { return game::LevelManager::Instance; }, 10));

  // The chains as the level start placed them.
  std::vector<engine::Ref<game::AdditionalGoalObstacleController>> chains;
  std::vector<engine::Ref<game::GoalImageHandler>> icons;
  // The layout can exist before its chains have woken, so the wait goes on until their icons are
  // listed.
  ASSERT_TRUE(driver.RunUntil(
      [&] {
        const game::LevelEditorHandler* layout =
            game::LevelManager::Instance->CurrentLevelEditorHandler.get();
        return layout && !layout->LevelGoalImageHandlers.empty();
      },
      10));
  for (auto* chain : game::LevelManager::Instance->CurrentLevelEditorHandler->gameObject()
                         ->GetComponentsInChildren<game::AdditionalGoalObstacleController>()) {
    // These references turn false when their objects are destroyed, which is how the long run
    // notices a broken chain. Index 0 is the red chain and 1 the blue one, in `chains`, `icons`
    // and `brokenAt` alike.
    chains.emplace_back(chain);
    icons.emplace_back(chain->_goalImageHandler.get());
  }
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_TRUE(game::LevelManager::Instance->HasLight());

  bool blueCountedWhileWaiting = false;
  long brokenAt[2] = {-1, -1}, frames = 0;
  driver.RunUntil(
      [&] {
        ++frames;
        // The blue goal starts at 2. While the red chain still exists, any other value means that
        // the blue one counted too early.
        if (chains[0] && icons[1] && icons[1]->CurrentValue() != 2) blueCountedWhileWaiting = true;
        for (int i : {0, 1}) {
          // Only the first frame without the chain is kept; -1 means that it has not broken so
          // far.
          if (!chains[i] && brokenAt[i] < 0) brokenAt[i] = frames;
        }
        return watcher.Decided();
      },
      static_cast<int>(600 / driver.frameSeconds()));
  const app::LevelReport report = watcher.Report(frames, 0);
  EXPECT_EQ(report.outcome, "win") << report.ToJson();
  EXPECT_GT(brokenAt[0], 0) << "the red chain broke before the level was won";
  // A strict comparison, so both chains vanishing in the same frame would fail as well.
  EXPECT_GT(brokenAt[1], brokenAt[0]) << "and the blue one after it";
  EXPECT_FALSE(blueCountedWhileWaiting);
}

TEST(ChainedLevelTest, ItsReportListsEachChainedGoalWithWhatItStillAskedFor) {
  const game::ContentCatalog content = FixtureContent();
  app::LevelRun run;
  // With the run's default settings the level is played to its end, so both chains report nothing
  // left to collect.
  const app::LevelReport won = app::PlayLevel(content, run);
  ASSERT_EQ(won.chains.size(), 2u);
  EXPECT_EQ(won.chains[0].colorType, "Red");
  EXPECT_EQ(won.chains[1].colorType, "Blue");
  EXPECT_EQ(won.chains[0].remaining, 0) << "broken";
  EXPECT_EQ(won.chains[1].remaining, 0);

  // The same run cut off after 3 seconds reports the counts the chains start with, 3 and 2, which
  // shows that `remaining` is what is left and not what was collected.
  run.maxSeconds = 3;  // before any piece bursts
  const app::LevelReport started = app::PlayLevel(content, run);
  ASSERT_EQ(started.chains.size(), 2u);
  EXPECT_EQ(started.chains[0].remaining, 3);
  EXPECT_EQ(started.chains[1].remaining, 2);
  EXPECT_NE(started.ToJson().find(
                R"("chains":[{"colorType":"Red","objectType":"Default","remaining":3})"),
            std::string::npos)
      << started.ToJson();
}

}  // namespace
