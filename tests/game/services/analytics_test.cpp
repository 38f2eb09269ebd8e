// The analytics events: their fields as the back end receives them, and a level's events as the
// game scene sends them.
#include "game/services/analytics.h"

#include "engine/physics/collider_2d.h"
#include "game/boosters/hammer_controller.h"
#include "game/boosters/powerup_manager.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/ui_controller.h"
#include "game/services/game_data_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "tests/game/scenes/scene_test_support.h"
#include "tests/support/analytics_log.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using nlohmann::json;

// The booster total agrees with its parts, 1 + 2 + 0 + 1 = 4. The balance 250.5 has an exact float
// value, so it still equals the double in the expected JSON after conversion.
const LevelRecords kRecords{
    .gameplay = {.time_in_level = 41, .target_score = 30, .reached_score = 12},
    .moves = {.used_moves = 17, .left_moves = 3},
    .economy = {.coin_balance = 250.5f, .coin_spent = 500},
    .boosters = {.bosters_used = 4,
                 .hammer_used = 1,
                 .color_bomb_used = 2,
                 .bomb_used = 0,
                 .airplane_used = 1}};

// The JSON form of kRecords, written out by hand so that a renamed or dropped key shows up as a
// difference. The two must be changed together.
const json kRecordsJson = {
    {"gameplay_data", {{"time_in_level", 41}, {"target_score", 30}, {"reached_score", 12}}},
    {"moves_data", {{"used_moves", 17}, {"left_moves", 3}}},
    {"economy_data", {{"coin_balance", 250.5}, {"coin_spent", 500}}},
    {"boosters_data",
     {{"bosters_used", 4},
      {"hammer_used", 1},
      {"color_bomb_used", 2},
      {"bomb_used", 0},
      {"airplane_used", 1}}}};

/// The records with the fail reason beside them.
json WithFailReason(const char* reason) {
  // Works on a copy, so the shared constant stays free of a fail reason for the cases that expect
  // none.
  json data = kRecordsJson;
  data["fail_reason"] = reason;
  return data;
}

// Needs no game scene: a bare Analytics component sends the events and the log collects them, so
// the argument values come from the tests alone.
class AnalyticsEventsTest : public test::EngineTest {
 protected:
  Analytics* analytics = engine::GameObject::Create("Analytics")->AddComponent<Analytics>();
  test::AnalyticsLog log;
};

// Runs one table row per event: each row holds a call and the complete set of fields it must
// produce. Fields are compared as whole JSON objects, so an extra key fails just as a missing one
// does.
TEST_F(AnalyticsEventsTest, EachEventCarriesItsArgumentsUnderTheNamesTheBackEndReceives) {
  struct Case {
    const char* name;
    std::function<void(Analytics&)> send;
    json fields;
  };
  // The rows cover level 1 with `tutorial` true and later levels with it false. In
  // mission_started, members left out of the braces are zero, which gives the expected 0 for
  // time_in_level, reached_score and coin_spent; that event carries only the gameplay and economy
  // groups. Level ids are expected as strings, but attempts and the `level` of the reward events
  // as numbers.
  const Case cases[] = {
      {"game_start", [](Analytics& a) { a.GameStart(); }, json::object()},
      {"mission_started",
       [](Analytics& a) { a.MissionStarted(1, 1, {.target_score = 30}, {.coin_balance = 100}); },
       {{"tutorial", true},
        {"mission_type", "Level"},
        {"mission_name", "Level_1"},
        {"mission_id", "1"},
        {"attempt", 1},
        {"additional_data",
         {{"gameplay_data", {{"time_in_level", 0}, {"target_score", 30}, {"reached_score", 0}}},
          {"economy_data", {{"coin_balance", 100.0}, {"coin_spent", 0}}}}}}},
      {"mission_step",
       [](Analytics& a) { a.MissionStep(12, 3, "GAME", kRecords); },
       {{"tutorial", false},
        {"mission_type", "Level"},
        {"mission_name", "Level_12"},
        {"mission_id", "12"},
        {"user_score", 0},
        {"attempt", 3},
        {"additional_data", WithFailReason("GAME")}}},
      {"mission_completed",
       [](Analytics& a) { a.MissionCompleted(2, 2, kRecords); },
       {{"tutorial", false},
        {"mission_type", "Level"},
        {"mission_name", "Level_2"},
        {"mission_id", "2"},
        {"user_score", 0},
        {"attempt", 2},
        {"additional_data", kRecordsJson}}},
      {"mission_failed",
       [](Analytics& a) { a.MissionFailed(1, 1, "FAIL_REDLINE_MOVE", kRecords); },
       {{"tutorial", true},
        {"mission_type", "Level"},
        {"mission_name", "Level_1"},
        {"mission_id", "1"},
        {"user_score", 0},
        {"attempt", 1},
        {"additional_data", WithFailReason("FAIL_REDLINE_MOVE")}}},
      {"power_up_used",
       [](Analytics& a) { a.PowerUpUsed(7, 2, "Hammer"); },
       {{"mission_id", "7"},
        {"mission_type", "Level"},
        {"attempt", 2},
        {"power_up_name", "Hammer"}}},
      {"shop_entered",
       [](Analytics& a) { a.ShopEntered("RedlineMove"); },
       {{"shop_name", "InApp"}, {"shop_type", "RedlineMove"}}},
      {"banner_shown",
       [](Analytics& a) { a.BannerShown("0123456789abcdef"); },
       {{"placement", "0123456789abcdef"}, {"network", "unknown"}}},
      {"reward_video_shown",
       [](Analytics& a) { a.RewardVideoShown("Hammer", 9); },
       {{"placement", "Hammer"}, {"network", "unknown"}, {"level", 9}}},
      {"reward_video_collected",
       [](Analytics& a) { a.RewardVideoCollected("MoveCount", 9); },
       {{"placement", "MoveCount"}, {"level", 9}}},
      {"ab_cohort",
       [](Analytics& a) { a.AbCohort("QTZ_Anroid_Level", "Baseline"); },
       {{"experiment", "QTZ_Anroid_Level"}, {"cohort", "Baseline"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    c.send(*analytics);
    // Exactly one event per call, checked fatally before it is indexed. A failure here ends the
    // whole test, so the rows after it do not run.
    ASSERT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].name, c.name);
    EXPECT_EQ(log.events()[0].fields, c.fields);
  }
}

/// The game scene of the shipped content on level 4, where the hammer is the one booster, with
/// its analytics recorded from the start.
class LevelAnalyticsTest : public scene_test::GameSceneTest {
 protected:
  // Leaves the scene with a piece held and the log already recording, which is the state Strike
  // and the tests start from.
  void SetUp() override {
    app::Options options;
    options.level = 4;
    Start(options);
    // The log must exist before the frames below run, because the tests expect the level's first
    // mission_started in it.
    log.emplace();
    ASSERT_TRUE(driver.RunUntil(
        [] {
          return CircleSlotManager::Instance &&
                 CircleSlotManager::Instance->GetCurrentObjectHandler();
        },
        600));
  }

  /// Arms the hammer with its button and strikes the piece dropped last, on its outer ring.
  void Strike() {
    // The hammer is taken by its place in the bar, index 0; the cast gives null if another booster
    // sits there.
    auto* hammer =
        dynamic_cast<HammerController*>(PowerupManager::instance->PowerUpsControllers[0]);
    ASSERT_NE(hammer, nullptr);
    const auto& pieces = CircleSlotManager::Instance->activeExplodableMultiObjectHandlers;
    ASSERT_FALSE(pieces.empty());
    const DefaultObjectHandler* ring = pieces.back()->GetActiveOuterMostDefaultObjectHandler();
    ASSERT_NE(ring, nullptr);
    // Out from the centre to the ring's band.
    const engine::Collider2D* collider = ring->Collider();
    // A ring can be hollow in the middle, so a tap at the centre of its bounds could miss. The
    // point moves right in steps of 0.01 world units until the collider contains it, and stops at
    // the right edge of the bounds so the search ends even without a hit.
    engine::Vector2 on = collider->bounds().center();
    while (!collider->OverlapPoint(on) && on.x < collider->bounds().max.x) on.x += 0.01f;
    // The order matters: the button tap arms the hammer, and only then does a tap on the piece
    // count as a strike. The check between the two separates a button that did not respond from a
    // strike that missed.
    Tap(*hammer->button->gameObject());
    ASSERT_TRUE(hammer->hasProcess) << "armed";
    TapAt(Screen({on.x, on.y, 0}));
    driver.RunSeconds(1.5);  // the swing and the burst
  }

  /// The four records as the game-data manager holds them now.
  static json RecordsNow() {
    // Uses the same keys as the events, so a snapshot can be compared with an event's
    // additional_data in one step. Take it before anything resets the counters, since it reads
    // their current values.
    const LevelRecords r = GameDataManager::instance->Records();
    return {
        {"gameplay_data",
         {{"time_in_level", r.gameplay.time_in_level},
          {"target_score", r.gameplay.target_score},
          {"reached_score", r.gameplay.reached_score}}},
        {"moves_data", {{"used_moves", r.moves.used_moves}, {"left_moves", r.moves.left_moves}}},
        {"economy_data",
         {{"coin_balance", r.economy.coin_balance}, {"coin_spent", r.economy.coin_spent}}},
        {"boosters_data",
         {{"bosters_used", r.boosters.bosters_used},
          {"hammer_used", r.boosters.hammer_used},
          {"color_bomb_used", r.boosters.color_bomb_used},
          {"bomb_used", r.boosters.bomb_used},
          {"airplane_used", r.boosters.airplane_used}}}};
  }

  /// Runs until `starts` levels have been started since the log began.
  void RunUntilStarted(std::size_t starts) {
    // Counts from when the log began or was last cleared, so the first start is included: after
    // one restart the number to wait for is 2. The test is for equality, so if more starts are
    // already logged the wait runs out its 1200 frames and fails.
    ASSERT_TRUE(
        driver.RunUntil([&] { return log->Fields("mission_started").size() == starts; }, 1200));
  }

  // Optional so that recording begins in SetUp, once the game has been started, and not when the
  // fixture is constructed.
  std::optional<test::AnalyticsLog> log;
};

// Plays one level through a loss, a retry and a win, then starts the next level. The log is never
// cleared on the way, so indices such as [1] and [2] count from the first start, and the last
// check can compare the whole sequence.
TEST_F(LevelAnalyticsTest, ALevelReportsItsStartBoostersStepFailRestartAndWinWithItsAttempts) {
  GameDataManager& data = *GameDataManager::instance;
  ScreenManager& screens = *ScreenManager::instance;
  ASSERT_EQ(log->Names(), std::vector<std::string>{"mission_started"});
  const json started = log->Fields("mission_started")[0];
  EXPECT_EQ(started["mission_name"], "Level_4");
  EXPECT_EQ(started["mission_id"], "4");
  EXPECT_EQ(started["tutorial"], false);
  EXPECT_EQ(started["attempt"], 1);
  const int target = data.TargetScore();
  // A target of zero would let the later check that the reached score equals the target pass
  // without any goal being counted.
  ASSERT_GT(target, 0);
  EXPECT_EQ(started["additional_data"]["gameplay_data"]["target_score"], target);
  EXPECT_EQ(started["additional_data"]["economy_data"]["coin_balance"],
            CanvasController::instance->Currency());

  // Two hammers: the second is the level's second use.
  for (int use = 1; use <= 2; ++use) {
    SCOPED_TRACE(use);
    // Each round drops a new piece, because Strike aims at the piece dropped last.
    DropHeldPiece();
    driver.RunSeconds(1.5);  // at rest on the floor
    Strike();
    ASSERT_EQ(log->Fields("power_up_used").size(), static_cast<std::size_t>(use));
    // Here `attempt` is the number of boosters used in the level, 1 and then 2, while the level's
    // own attempt is still 1 in the step and fail events below.
    EXPECT_EQ(log->Fields("power_up_used").back(), (json{{"mission_id", "4"},
                                                         {"mission_type", "Level"},
                                                         {"attempt", use},
                                                         {"power_up_name", "Hammer"}}));
  }

  // Out of moves: the step as the offer is asked for, the fail once it is declined.
  screens.ChangeScreen(ScreenType::FAIL_MOVE);
  // Taken before the offer is declined, because declining clears the counters. Both later events
  // are compared with this snapshot; used_moves is 2 from the two dropped pieces.
  const json records = RecordsNow();
  EXPECT_EQ(records["boosters_data"]["hammer_used"], 2);
  EXPECT_EQ(records["boosters_data"]["bosters_used"], 2);
  EXPECT_EQ(records["moves_data"]["used_moves"], 2);
  ASSERT_EQ(log->Fields("mission_step").size(), 1u);
  // A copy, because the fail reason is erased from it below.
  json step = log->Fields("mission_step")[0];
  EXPECT_EQ(step["attempt"], 1);
  EXPECT_EQ(step["user_score"], 0);
  // The step names GAME, the screen the fail came from; the fail event further down names
  // FAIL_MOVE, the offer that was declined.
  EXPECT_EQ(step["additional_data"]["fail_reason"], "GAME");
  // With the reason removed, only the four record groups remain and can be compared as a whole.
  step["additional_data"].erase("fail_reason");
  EXPECT_EQ(step["additional_data"], records);

  driver.RunSeconds(0.5);
  // Closing the offer declines it, which turns the reported step into a fail.
  CanvasController::instance->OnClickCloseButton();
  driver.RunFrame();
  ASSERT_EQ(log->Fields("mission_failed").size(), 1u);
  json failed = log->Fields("mission_failed")[0];
  EXPECT_EQ(failed["mission_name"], "Level_4");
  EXPECT_EQ(failed["attempt"], 1);
  EXPECT_EQ(failed["additional_data"]["fail_reason"], "FAIL_MOVE");
  failed["additional_data"].erase("fail_reason");
  // The whole snapshot is compared, time_in_level included, so the level time must not gain a
  // whole second while the offer is open.
  EXPECT_EQ(failed["additional_data"], records) << "the counters as the level was lost";
  // The live counter is already 0 while the event still carries 2 hammers, which shows that the
  // report is made before the reset.
  EXPECT_EQ(data.UsedHammerCount(), 0) << "cleared after the report";

  // Try again: the same level, its second attempt, which is won.
  driver.RunSeconds(1);
  CanvasController::instance->ClickRestartButton();
  RunUntilStarted(2);
  EXPECT_EQ(log->Fields("mission_started")[1]["mission_name"], "Level_4");
  EXPECT_EQ(log->Fields("mission_started")[1]["attempt"], 2);
  // Gives the second attempt at least the three seconds that time_in_level is checked for after
  // the win.
  driver.RunSeconds(3);
  // Every goal piece lands, as the flights of bursts would bring them.
  for (GoalImageHandler* goal : UIController::instance->goalImageHandlers) {
    while (goal->CurrentValue() > 0) goal->UpdateHandlerCount();
  }
  // No frame has run since the last goal reached zero, so the level must be marked complete within
  // the update call itself.
  ASSERT_TRUE(UIController::instance->isLevelCompleted);
  // The event may come later than the flag, so it is awaited for up to 1200 frames.
  ASSERT_TRUE(driver.RunUntil([&] { return !log->Fields("mission_completed").empty(); }, 1200));
  const json completed = log->Fields("mission_completed")[0];
  EXPECT_EQ(completed["mission_name"], "Level_4");
  EXPECT_EQ(completed["attempt"], 2);
  const json& won = completed["additional_data"];
  EXPECT_EQ(won["gameplay_data"]["target_score"], target);
  // Each goal was counted down to zero, so the reached score must equal the target exactly.
  EXPECT_EQ(won["gameplay_data"]["reached_score"], target);
  EXPECT_GE(won["gameplay_data"]["time_in_level"], 3);
  EXPECT_EQ(won["boosters_data"]["bosters_used"], 0) << "the first attempt's hammers were cleared";
  EXPECT_EQ(won["economy_data"]["coin_balance"], CanvasController::instance->Currency())
      << "after the level's reward";
  EXPECT_FALSE(won.contains("fail_reason"));
  // The win report carried attempt 2, and the count is cleared by the time that report is in the
  // log, so the next level starts again at 1.
  EXPECT_EQ(data.LevelAttemptNumber(), 0);

  // Next, then the start button: the next level's first attempt, with the banner from level 5.
  driver.RunSeconds(2);
  // Next alone does not start a level; the third mission_started is awaited only after the start
  // button is pressed.
  CanvasController::instance->ClickNextButton();
  driver.RunSeconds(1);
  CanvasController::instance->OnClickStartLevelButton();
  RunUntilStarted(3);
  const json next = log->Fields("mission_started")[2];
  EXPECT_EQ(next["mission_name"], "Level_5");
  EXPECT_EQ(next["attempt"], 1);

  // The comparison is exact in order and number, so a repeated or stray event anywhere in the run
  // fails here. The banner has to come after the win and before the next start.
  EXPECT_EQ(log->Names(),
            (std::vector<std::string>{"mission_started", "power_up_used", "power_up_used",
                                      "mission_step", "mission_failed", "mission_started",
                                      "mission_completed", "banner_shown", "mission_started"}));
}

TEST_F(LevelAnalyticsTest, EveryFailFromGameplayIsAStepAndAnOfferReopenedFromTheShopIsNot) {
  ScreenManager& screens = *ScreenManager::instance;
  CanvasController& canvas = *CanvasController::instance;
  // An offer, the coin shop opened from it and its back button.
  screens.ChangeScreen(ScreenType::FAIL_MOVE);
  driver.RunSeconds(0.5);
  screens.ChangeScreen(ScreenType::SHOP);
  driver.RunSeconds(1);
  // Goes back to the offer from the shop, not from gameplay, so it must not report a second step.
  screens.ChangeScreen(ScreenType::FAIL_MOVE);
  driver.RunSeconds(1);
  // FAIL_MOVE was entered twice, yet only one step is expected.
  EXPECT_EQ(log->Names(),
            (std::vector<std::string>{"mission_started", "mission_step", "shop_entered"}));

  // Every continue used: the next fail goes straight to the result, a step all the same.
  canvas._currentContinueCount = canvas._maximumContinueCount;
  // The next fail must come from GAME to count as one from gameplay.
  screens.ChangeScreen(ScreenType::GAME);
  driver.RunSeconds(1);
  // Drops the events of the first half, so the indices below start at 0.
  log->Clear();
  screens.ChangeScreen(ScreenType::FAIL_REDLINE);
  driver.RunFrame();
  // FAIL_REDLINE was requested, but with no continue left there is nothing to offer and the screen
  // ends at FINISH.
  EXPECT_EQ(screens.lastScreen, ScreenType::FINISH);
  ASSERT_EQ(log->Names(), (std::vector<std::string>{"mission_step", "mission_failed"}));
  // No offer was shown in between, so the step and the fail both give GAME as the reason, unlike a
  // declined offer, whose fail names the offer's screen.
  EXPECT_EQ(log->events()[0].fields["additional_data"]["fail_reason"], "GAME");
  EXPECT_EQ(log->events()[1].fields["additional_data"]["fail_reason"], "GAME");
}

TEST_F(LevelAnalyticsTest, TheCoinShopIsReportedWithTheScreenItOpenedFrom) {
  struct Case {
    ScreenType from;
    const char* shopType;  ///< nullptr: the shop does not open
  };
  // The last two rows are screens from which the request must report nothing.
  const Case cases[] = {{ScreenType::GAME, "Game"},
                        {ScreenType::FAIL_REDLINE, "Redline"},
                        {ScreenType::FAIL_MOVE, "Move"},
                        {ScreenType::BOOSTER_SHOP, "Booster"},
                        {ScreenType::FAIL_REDLINE_MOVE, "RedlineMove"},
                        {ScreenType::NO_CONNECTION, "NoConnection"},
                        {ScreenType::SETTINGS, nullptr},
                        {ScreenType::HOME, nullptr}};
  ScreenManager& screens = *ScreenManager::instance;
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.from));
    log->Clear();
    // Written directly to pretend the player is on that screen, without opening it and causing its
    // own events.
    screens.lastScreen = c.from;
    screens.ChangeScreen(ScreenType::SHOP);
    const std::vector<json> entered = log->Fields("shop_entered");
    // A null shop type means that no event is expected; `continue` also skips the checks that
    // index the first event.
    if (!c.shopType) {
      EXPECT_TRUE(entered.empty());
      continue;
    }
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], (json{{"shop_name", "InApp"}, {"shop_type", c.shopType}}));
    // Lets the opened shop run for a second before the next row changes the screen again.
    driver.RunSeconds(1);
  }
}

}  // namespace
}  // namespace game
