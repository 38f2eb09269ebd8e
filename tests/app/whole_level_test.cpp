// Whole levels and a whole session in the headless game: the shipped piece templates and theme
// with small levels of their own, played through the game scene by touches, a script or the bot.
#include "app/autoplay.h"
#include "app/game_start.h"
#include "app/headless_game.h"
#include "app/options.h"
#include "app/session.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/ui/ui_system.h"
#include "game/core/content_catalog.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/new_event_manager.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/interaction_controller.h"
#include "game/play/ui_controller.h"
#include "tests/support/content_with_levels.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Template(int layers, int outerOrder, const char* shape) {
  return {{"LayerCount", layers},
          {"OuterMostLayerOrder", outerOrder},
          {"ObjectShape", shape},
          {"InsideObjectType", "None"},
          {"InsideObjectShape", "None"},
          {"ObstacleType", "None"},
          {"Possibility", 1}};
}

/// A level collecting `count` layers of each colour, from one template, with moves of
/// `threshold` percent on top of the pieces planned.
json LevelJson(int order, const std::vector<std::string>& colours, int count, json piece,
               int threshold) {
  json goals = json::array();
  json mix = json::array();
  for (const std::string& colour : colours) {
    goals.push_back({{"colorType", colour}, {"objectType", "Default"}, {"count", count}});
    mix.push_back({{"colorType", colour},
                   {"RandomWeight", 2},
                   {"Probability", 100 / static_cast<int>(colours.size())}});
  }
  return {{"levelData",
           {{"goals", goals},
            {"LevelPrefabs", json::array({piece})},
            {"objects", mix},
            {"moveCount", 0},
            {"moveCountThreshold", threshold},
            {"ColorCheckTopPercentage", 0},
            {"ColorCheckFirstTopNo", 3},
            {"Order", order}}},
          {"FirstObject", nullptr},
          {"FirstObjectLayerColors", json::array()},
          {"LevelObstacles", {{"pieces", json::array()}, {"obstacles", json::array()}}}};
}

constexpr int kRedPair = 1;     // two red rings: one burst wins
constexpr int kTwoColours = 2;  // red and blue rings, not a move to spare
constexpr int kTower = 3;       // five colours of big squares

json RedPair(int order) { return LevelJson(order, {"Red"}, 2, Template(1, 3, "Circle"), 30); }
json Tower(int order) {
  return LevelJson(order, {"Red", "Blue", "Green", "Yellow", "Purple"}, 12,
                   Template(3, 4, "Square"), 100);
}

const game::ContentCatalog& TestContent() {
  static const game::ContentCatalog content = test::ContentWith({
      RedPair(kRedPair),
      LevelJson(kTwoColours, {"Red", "Blue"}, 6, Template(1, 3, "Circle"), 0),
      Tower(kTower),
  });
  return content;
}

/// Press, one moved frame and release at screen x (pixels) 0.1 s and 0.6 s later, from `t` on.
void Drop(std::vector<engine::ScriptedTouch>& script, double t, float x) {
  using Kind = engine::ScriptedTouch::Kind;
  const float y = 690;  // the spawn height on the 540 x 960 screen
  script.push_back({t, Kind::Down, {x, y}});
  script.push_back({t + 0.1, Kind::Move, {x + 1, y}});
  script.push_back({t + 0.6, Kind::Up, {x + 1, y}});
}

app::LevelRun MakeRun(int level, std::uint64_t seed,
                      std::vector<engine::ScriptedTouch> script = {}) {
  app::LevelRun run;
  run.level = level;
  run.seed = seed;
  run.autoplay = script.empty();
  run.script = std::move(script);
  return run;
}

TEST(WholeLevelTest, LevelsEndInTheirOutcomeAndTheSameRunGivesTheSameReport) {
  std::vector<engine::ScriptedTouch> sides, centre;
  for (int i = 0; i < 40; ++i) Drop(sides, 2.6 + 0.9 * i, i % 2 ? 480 : 60);
  for (int i = 0; i < 60; ++i) Drop(centre, 2.6 + 0.9 * i, 270);
  struct Case {
    const char* name;
    app::LevelRun run;
    const char* outcome;
  } cases[] = {
      // Pieces dropped at both walls in turn meet their colour too rarely for the exact moves.
      {"lost by moves", MakeRun(kTwoColours, 1, sides), "fail_moves"},
      // A tower of big squares at the centre rises into the red line (seed picked for it).
      {"lost at the red line",
       {.level = kTower, .autoplay = false, .script = centre},
       "fail_redline"},
      {"won by the bot", MakeRun(kTwoColours, 2), "win"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const app::LevelReport report = app::PlayLevel(TestContent(), c.run);
    EXPECT_EQ(report.outcome, c.outcome);
    if (report.outcome == "fail_moves") {
      EXPECT_EQ(report.movesLeft, 0);
    }
    bool allMet = true;
    for (const app::GoalReport& goal : report.goals) allMet = allMet && goal.remaining <= 0;
    EXPECT_EQ(allMet, report.outcome == "win");
    EXPECT_EQ(app::PlayLevel(TestContent(), c.run).ToJson(), report.ToJson());
  }
}

const game::ContentCatalog& ShippedContent() {
  static const game::ContentCatalog content = [] {
    game::ContentCatalog c;
    fs::path dir;
    std::string error;
    std::vector<std::string> errors;
    EXPECT_TRUE(game::ContentCatalog::DefaultDir(dir, error)) << error;
    EXPECT_TRUE(c.Load(dir, errors)) << (errors.empty() ? "" : errors.front());
    return c;
  }();
  return content;
}

TEST(WholeLevelTest, ShippedLevelsAreWonByTheBot) {
  const game::ContentCatalog& shipped = ShippedContent();
  ASSERT_FALSE(shipped.levels().empty());
  // The first and the last shipped level, each with one of the first ten seeds; the autoplay
  // benchmark plays every level.
  for (int level : {1, static_cast<int>(shipped.levels().size())}) {
    bool won = false;
    for (std::uint64_t seed = 1; seed <= 10 && !won; ++seed) {
      won = app::PlayLevel(shipped, MakeRun(level, seed)).outcome == "win";
    }
    EXPECT_TRUE(won) << "level " << level;
  }
}

TEST(WholeLevelTest, TheFirstShippedLevelIsWonByAnyPlayWithMovesToSpare) {
  // The first level teaches the drag: the bot, a player who drops every piece at the centre
  // and one who drops at both walls in turn all win it with a quarter of the moves left.
  std::vector<engine::ScriptedTouch> centre, sides;
  for (int i = 0; i < 40; ++i) Drop(centre, 2.6 + 0.9 * i, 270);
  for (int i = 0; i < 40; ++i) Drop(sides, 2.6 + 0.9 * i, i % 2 ? 480 : 60);
  const struct {
    const char* name;
    std::vector<engine::ScriptedTouch> script;  // empty: the bot plays
  } plays[] = {{"the bot", {}}, {"at the centre", centre}, {"at both walls", sides}};
  for (const auto& play : plays) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(std::string(play.name) + ", seed " + std::to_string(seed));
      const app::LevelReport report =
          app::PlayLevel(ShippedContent(), MakeRun(1, seed, play.script));
      EXPECT_EQ(report.outcome, "win");
      EXPECT_GE(4 * report.movesLeft, report.movesUsed + report.movesLeft) << report.ToJson();
    }
  }
}

TEST(WholeLevelTest, WithItsBoostersTheBotStrikesWithTheHammerAsThePileNearsTheRedLine) {
  app::LevelRun run = MakeRun(4, 1);  // the level after the hammer's introduction
  const app::LevelReport plain = app::PlayLevel(ShippedContent(), run);
  EXPECT_EQ(plain.boosters.hammer, 0);
  run.boosters = true;
  const app::LevelReport report = app::PlayLevel(ShippedContent(), run);
  EXPECT_NE(report.outcome, "none");
  EXPECT_GE(report.boosters.hammer, 1) << report.ToJson();
  EXPECT_LE(report.boosters.hammer, 3) << "the stock of a fresh install";
  EXPECT_EQ(report.boosters.colorfulBall + report.boosters.bombBall + report.boosters.plane, 0);
  EXPECT_NE(report.ToJson().find("\"boosters\":{\"Hammer\":"), std::string::npos);
  EXPECT_EQ(app::PlayLevel(ShippedContent(), run).ToJson(), report.ToJson());
}

TEST(WholeLevelTest, WithItsBoostersTheBotAlsoDropsBothBallsAndSendsThePlanes) {
  app::LevelRun run = MakeRun(10, 5);  // every booster introduced before it
  run.boosters = true;
  const app::LevelReport report = app::PlayLevel(ShippedContent(), run);
  EXPECT_NE(report.outcome, "none");
  // At most the stock of a fresh install.
  EXPECT_GE(report.boosters.colorfulBall, 1) << report.ToJson();
  EXPECT_LE(report.boosters.colorfulBall, 2);
  EXPECT_GE(report.boosters.bombBall, 1) << report.ToJson();
  EXPECT_LE(report.boosters.bombBall, 2);
  EXPECT_EQ(report.boosters.plane, 1) << report.ToJson();
  EXPECT_EQ(app::PlayLevel(ShippedContent(), run).ToJson(), report.ToJson());
}

TEST(WholeLevelTest, AReportOnAGivenSavedStatePlaysTheLevelItIsOnAndKeepsItsProgress) {
  // A player past the catalogue's end, on level 2 of its loop, out of hammers.
  engine::MemoryKeyValueStore saved;
  saved.SetInt("level", 1);
  saved.SetInt("currentLevel", 14);
  saved.SetInt("HammerCount", 0);
  app::LevelRun run = MakeRun(1, 1);
  run.level.reset();
  run.store = &saved;
  const app::LevelReport report = app::PlayLevel(ShippedContent(), run);
  EXPECT_EQ(report.level, 2);
  EXPECT_EQ(report.outcome, "win") << report.ToJson();
  EXPECT_EQ(saved.GetInt("currentLevel"), 14) << "not moved back to the level played";
  EXPECT_EQ(saved.GetInt("HammerCount"), 0) << "no fresh install's stock";
}

TEST(WholeLevelTest, ALevelOptionToAnotherLevelForgetsTheFailsAndAttemptsOfTheOldOne) {
  for (const int level : {1, 2}) {
    SCOPED_TRACE(level);
    engine::MemoryKeyValueStore saved;  // on level 1, failed twice in three attempts
    saved.SetInt("level", 0);
    saved.SetInt("FailCount", 2);
    saved.SetInt("LevelAttemptNumber", 3);
    app::Options options;
    options.level = level;
    std::string error;
    ASSERT_TRUE(app::ApplyLevelOption(options, TestContent(), saved, error)) << error;
    const bool stays = level == 1;
    EXPECT_EQ(saved.GetInt("FailCount"), stays ? 2 : 0);
    EXPECT_EQ(saved.GetInt("LevelAttemptNumber"), stays ? 3 : 0);
  }
}

TEST(WholeLevelTest, AReportOnASavedLevelThatIsNoIndexPlaysAndReportsTheFirstLevel) {
  engine::MemoryKeyValueStore saved;
  saved.SetInt("level", INT_MAX);
  app::LevelRun run = MakeRun(1, 1);
  run.level.reset();
  run.store = &saved;
  test::LogCapture errors(engine::LogLevel::Error);
  const app::LevelReport report = app::PlayLevel(ShippedContent(), run);
  EXPECT_EQ(report.level, 1);
  EXPECT_EQ(report.outcome, "win") << report.ToJson();
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_NE(errors.lines()[0].find("\"level\" reads 2147483647"), std::string::npos)
      << errors.lines()[0];
}

TEST(WholeSessionTest, AUsedUpHammerPressedByTheBotOpensTheBoosterShopBetweenTwoGameplays) {
  app::SessionRun run;
  run.plays = 1;
  run.startLevel = 3;  // its introduction, and a pile that uses up the three hammers
  run.boosters = true;
  app::SessionReport report;
  std::string error;
  ASSERT_TRUE(app::PlaySession(ShippedContent(), run, report, error)) << error;
  ASSERT_EQ(report.plays.size(), 1u);
  const std::vector<std::string>& screens = report.plays[0].screens;
  const auto shop = std::find(screens.begin(), screens.end(), "BOOSTER_SHOP");
  ASSERT_NE(shop, screens.end()) << report.ToJson();
  ASSERT_NE(shop + 1, screens.end());
  EXPECT_EQ(*(shop + 1), "GAME") << "too few coins to buy: back to the game";
}

TEST(WholeSessionTest, APlayerGoesFromLevelToLevelThroughTheScreens) {
  app::SessionRun run;
  run.plays = 3;
  run.startCoins = 1000;  // enough for one continue
  run.coinContinues = 1;  // the first offer is taken with coins, the next declined
  run.losingPlays = {2};  // the second level is played to lose
  // A quick first level and a second that is hard to win.
  const game::ContentCatalog content = test::ContentWith({RedPair(1), Tower(2)});
  app::SessionReport report;
  std::string error;
  ASSERT_TRUE(app::PlaySession(content, run, report, error)) << error;
  ASSERT_EQ(report.plays.size(), 3u) << report.ToJson();

  // Won, then home from the win panel's next button.
  const app::PlayReport& first = report.plays[0];
  EXPECT_EQ(first.level, 1);
  EXPECT_EQ(first.outcome, "win");
  EXPECT_EQ(first.screens, (std::vector<std::string>{"GAME", "FINISH", "HOME"}));

  // Started from home; lost, continued with coins, lost again, declined: the level-failed popup.
  const app::PlayReport& second = report.plays[1];
  EXPECT_EQ(second.level, 2);
  EXPECT_NE(second.outcome.find("fail"), std::string::npos);
  EXPECT_EQ(second.continues, 1);
  EXPECT_EQ(second.coins, first.coins - 500) << "the continue's price";
  ASSERT_EQ(second.screens.size(), 5u) << report.ToJson();
  EXPECT_EQ(second.screens[0], "GAME");
  EXPECT_EQ(second.screens[2], "GAME") << "the continue goes back to the game";
  EXPECT_EQ(second.screens[4], "FINISH");
  for (int offer : {1, 3}) {
    EXPECT_EQ(second.screens[offer].rfind("FAIL_", 0), 0u) << second.screens[offer];
  }

  // Try again restarts the same level, in gameplay.
  EXPECT_EQ(report.plays[2].level, 2);
  EXPECT_EQ(report.plays[2].screens.front(), "GAME");

  // A fresh install has no hearts; the refill countdown fills some during play.
  EXPECT_GT(report.hearts, 0);
  EXPECT_LE(report.hearts, 5);
  EXPECT_NE(report.ToJson().find(",\"hearts\":" + std::to_string(report.hearts) + "}"),
            std::string::npos);
}

TEST(WholeSessionTest, AContinueTakenByVideoGoesBackToTheGameForNoCoins) {
  app::SessionRun run;
  run.plays = 1;
  run.startLevel = 8;  // lost on its moves at this seed
  run.seed = 5;
  run.rewardedContinues = 1;
  app::SessionReport report;
  std::string error;
  ASSERT_TRUE(app::PlaySession(ShippedContent(), run, report, error)) << error;
  ASSERT_EQ(report.plays.size(), 1u);
  const app::PlayReport& play = report.plays[0];
  ASSERT_GE(play.screens.size(), 3u) << report.ToJson();
  EXPECT_EQ(play.screens[1], "FAIL_MOVE") << report.ToJson();
  EXPECT_EQ(play.screens[2], "GAME") << "the video's reward continues the level";
  EXPECT_EQ(play.continues, 1);
  EXPECT_GE(play.coins, 100) << "nothing paid: the fresh install's coins, and any reward";

  // Offline the video button opens the no-connection notice, whose back button returns to the
  // offer, which is then declined.
  run.offline = true;
  ASSERT_TRUE(app::PlaySession(ShippedContent(), run, report, error)) << error;
  EXPECT_EQ(report.plays[0].screens, (std::vector<std::string>{"GAME", "FAIL_MOVE", "NO_CONNECTION",
                                                               "FAIL_MOVE", "FINISH"}));
}

TEST(WholeSessionTest, OverThreeDaysTheBotTakesEachDaysFreeSpinOfTheNextWheel) {
  app::SessionRun run;
  run.plays = 1;
  run.days = 3;
  app::SessionReport report;
  std::string error;
  ASSERT_TRUE(app::PlaySession(ShippedContent(), run, report, error)) << error;
  const std::vector<game::DailyWheel>& wheels = ShippedContent().dailyWheels();
  ASSERT_GE(wheels.size(), 3u);
  ASSERT_EQ(report.days.size(), 3u) << report.ToJson();
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE(d + 1);
    const app::DayReport& day = report.days[d];
    EXPECT_EQ(day.day, d + 1);
    EXPECT_EQ(day.date, "2026-01-0" + std::to_string(d + 1)) << "one local date a day";
    EXPECT_EQ(day.wheel, wheels[d].Name) << "the next wheel of the cycle each day";
    ASSERT_EQ(day.spins.size(), 1u) << "the day's free spin";
    const app::SpinReport& spin = day.spins[0];
    EXPECT_EQ(spin.collected, spin.amount) << "collected once";
    EXPECT_TRUE(std::any_of(wheels[d].Rewards.begin(), wheels[d].Rewards.end(),
                            [&](const game::WheelReward& slice) {
                              return game::ToString(slice.RewardType) == spin.reward &&
                                     slice.Amount == spin.amount;
                            }))
        << spin.reward << " " << spin.amount << " is a slice of the day's wheel";
  }
  // A level a day; from the second day on the app opens on the main menu.
  ASSERT_EQ(report.plays.size(), 3u) << report.ToJson();
  for (int d = 0; d < 3; ++d) EXPECT_EQ(report.plays[d].level, d + 1);
  EXPECT_EQ(report.plays[1].screens, (std::vector<std::string>{"HOME", "GAME", "FINISH", "HOME"}));
  EXPECT_NE(report.ToJson().find(R"("days":[{"day":1,"date":"2026-01-01","wheel":)"),
            std::string::npos);
}

TEST(WholeSessionTest, PlayGoesOnPastTheLastLevelByLoopingInsideTheCatalogue) {
  app::SessionRun run;
  run.plays = 4;
  const game::ContentCatalog content = test::ContentWith({RedPair(1), RedPair(2)});
  app::SessionReport report;
  std::string error;
  ASSERT_TRUE(app::PlaySession(content, run, report, error)) << error;
  ASSERT_EQ(report.plays.size(), 4u) << report.ToJson();
  for (std::size_t i = 0; i < report.plays.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(report.plays[i].level, static_cast<int>(i) + 1) << "the shown number keeps counting";
    EXPECT_EQ(report.plays[i].outcome, "win") << "a level, not an empty board, past the last one";
  }
}

/// The game scene on the test levels, with a finger.
class RedPairTest : public test::EngineTest {
 protected:
  void SetUp() override {
    app::Options options;
    options.level = kRedPair;
    std::string error;
    ASSERT_TRUE(app::ApplyLevelOption(options, TestContent(), store, error)) << error;
    app::StartGame(options, TestContent(), 32);
  }

  /// Drops the held piece where it hangs, at the spawn point.
  void DropHeldPiece() {
    ASSERT_TRUE(driver.RunUntil(
        [] {
          return game::InteractionController::Instance->isInteractionReady &&
                 game::CircleSlotManager::Instance->GetCurrentObjectHandler();
        },
        600));
    const engine::Vector3 spawn = game::CircleSlotManager::Instance->SpawnPoint->position();
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(spawn);
    input.Press(engine::PointerSource::Script, 0, {p.x, p.y});
    driver.RunFrame();
    input.Drag(engine::PointerSource::Script, 0, {p.x, p.y});
    driver.RunFrame();
    input.Release(engine::PointerSource::Script, 0, {p.x, p.y});
    driver.RunFrame();
  }

  engine::InputSystem& input = driver.input();
  engine::UISystem& ui = driver.ui();
};

TEST_F(RedPairTest, TwoRedPiecesDroppedOnEachOtherBurstAndTheGoalCountsEachLandedFlight) {
  game::UIController* hud = game::UIController::instance;
  DropHeldPiece();
  driver.RunSeconds(1.5);  // the first lies on the floor
  game::GoalImageHandler* red = hud->goalImageHandlers.at(0);
  ASSERT_EQ(red->CurrentValue(), 2);

  DropHeldPiece();
  ASSERT_TRUE(driver.RunUntil([&] { return hud->MovingToUICount > 0; }, 300)) << "no burst";
  EXPECT_EQ(hud->MovingToUICount, 2) << "both rings burst";
  driver.RunSeconds(0.6);  // shrinking 0.3 s, the pictures not landed yet
  EXPECT_EQ(red->CurrentValue(), 2);
  ASSERT_TRUE(driver.RunUntil([&] { return hud->MovingToUICount == 0; }, 120));
  EXPECT_EQ(red->CurrentValue(), 0) << "one count for each landed picture";
  EXPECT_TRUE(red->isCompleted);
  EXPECT_TRUE(hud->isLevelCompleted);
}

/// A level record from the fixtures folder beside this file.
json Fixture(const std::string& name) {
  const fs::path file = fs::path(__FILE__).parent_path() / "fixtures" / name;
  json level;
  std::ifstream(file) >> level;
  EXPECT_FALSE(level.is_null()) << file;
  return level;
}

TEST(WholeLevelTest, TheBotBreaksTheIceOfALayoutAndWins) {
  // Three ice blocks on the floor and two of them to break: layers bursting on them do it.
  const game::ContentCatalog content = test::ContentWith({Fixture("ice_level.json")});
  const app::LevelReport report = app::PlayLevel(content, MakeRun(1, 1));
  EXPECT_EQ(report.outcome, "win");
  ASSERT_EQ(report.goals.size(), 2u);
  EXPECT_EQ(report.goals[1].objectType, "Ice");
  EXPECT_LE(report.goals[1].remaining, 0);
}

}  // namespace

TEST(WholeLevelTest, TheBotBurstsTheRedTopThatBaresTheColourOfTheChainedGoal) {
  // Two red tops: the higher bares blue, the lower bares the padlock's yellow.
  const game::ContentCatalog content = test::ContentWith({Fixture("chained_aim_level.json")});
  app::AutoplayBot bot;
  app::HeadlessGame game(&bot, {});
  app::Options options;
  options.level = 1;
  std::string error;
  ASSERT_TRUE(game.Start(options, content, 16, error)) << error;
  std::vector<float> burstAt;
  const engine::Subscription bursts =
      game::NewEventManager::OnObjectExecuted().Subscribe([&](game::DefaultObjectHandler& layer) {
        burstAt.push_back(layer.transform().position().x);
      });
  ASSERT_TRUE(game.driver().RunUntil([&] { return burstAt.size() >= 2; }, 600)) << "no burst";
  for (const float x : burstAt) EXPECT_NEAR(x, -0.6f, 0.5f) << "burst on the top baring blue";
}
