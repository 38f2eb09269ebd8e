// A whole level with a pile placed in its container, played headless by the bot.
#include "app/autoplay.h"
#include "tests/support/content_with_levels.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(PlacedPileLevelTest, TheBotWinsALevelWhoseEggLiesInThePlacedPile) {
  // Red and blue rings to collect and one egg, which only a ring of the pile carries.
  std::ifstream file(std::filesystem::path(RINGFALL_SOURCE_DIR) /
                     "tests/game/layouts/placed_pile_level.json");
  const game::ContentCatalog content = test::ContentWith({nlohmann::json::parse(file)});
  ASSERT_EQ(content.levels().size(), 1u);
  ASSERT_EQ(content.levels()[0].LevelObstacles.pieces.size(), 3u);
  for (std::uint64_t seed : {1, 2}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    app::LevelRun run;
    run.seed = seed;
    const app::LevelReport report = app::PlayLevel(content, run);
    EXPECT_EQ(report.outcome, "win") << report.ToJson();
    ASSERT_EQ(report.goals.size(), 3u);
    EXPECT_EQ(report.goals[2].objectType, "Egg");
    EXPECT_LE(report.goals[2].remaining, 0) << "the pile's egg was collected";
  }
}

}  // namespace
