/*
 * Checks the per-level counters: that they are kept in the saved store, which resets clear them,
 * and how play writes them. The first tests use the manager alone, then with a timer, goals and
 * move counts; later ones add the canvas and event hub to follow attempts, fails and spending
 * through a loss and a win. The last reloads a scene to show that the manager outlives it and
 * hands a start or restart flag to the new one. Tests that fill the store beforehand must do so
 * before creating the manager, because creation itself resets the per-level values.
 */
#include "game/services/game_data_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/image.h"
#include "game/core/event_manager.h"
#include "game/core/level_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/level_timer.h"
#include "game/play/ui_controller.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;

/// A counter by its saved key, with its getter and setter.
struct Counter {
  const char* key;
  // Member pointers let one loop run the same check over each counter in a table.
  int (GameDataManager::*get)() const;
  void (GameDataManager::*set)(int);
};

// The order matters: tests number the counters by position, and the first four are the boosters
// whose sum is checked. Nine entries here make the two kept counters 10th and 11th, so adding an
// entry shifts the expected 10, 11, 29 and 30.
const Counter kPerLevel[] = {
    {"UsedHammerCount", &GameDataManager::UsedHammerCount, &GameDataManager::SetUsedHammerCount},
    {"UsedRainbowCount", &GameDataManager::UsedRainbowCount, &GameDataManager::SetUsedRainbowCount},
    {"UsedBombCount", &GameDataManager::UsedBombCount, &GameDataManager::SetUsedBombCount},
    {"UsedAirplaneCount", &GameDataManager::UsedAirplaneCount,
     &GameDataManager::SetUsedAirplaneCount},
    {"UsedMovesCount", &GameDataManager::UsedMovesCount, &GameDataManager::SetUsedMovesCount},
    {"RemainingMovesCount", &GameDataManager::RemainingMovesCount,
     &GameDataManager::SetRemainingMovesCount},
    {"TargetScore", &GameDataManager::TargetScore, &GameDataManager::SetTargetScore},
    {"ReachedScore", &GameDataManager::ReachedScore, &GameDataManager::SetReachedScore},
    {"CoinSpent", &GameDataManager::CoinSpent, &GameDataManager::SetCoinSpent},
};
// Counters that outlast a level reset; they are numbered straight after the per-level ones.
const Counter kKept[] = {
    {"FailCount", &GameDataManager::FailCount, &GameDataManager::SetFailCount},
    {"LevelAttemptNumber", &GameDataManager::LevelAttemptNumber,
     &GameDataManager::SetLevelAttemptNumber},
};

class GameDataManagerTest : public test::EngineTest {
 protected:
  static GameDataManager* MakeManager() {
    return GameObject::Create("GameData")->AddComponent<GameDataManager>();
  }
};

TEST_F(GameDataManagerTest, CountersLiveInTheStoreAndResetsKeepFailsAndAttempts) {
  // Left over from a level the app was quit in.
  int value = 1;
  // Gives each counter its own non-zero value, 1 to 9 here and 10 and 11 for the kept ones, so a
  // missed reset or a swapped key shows.
  for (const Counter& c : kPerLevel) store.SetInt(c.key, value++);
  for (const Counter& c : kKept) store.SetInt(c.key, value++);
  store.SetFloat("TimeInLevel", 42);
  store.SetFloat("Currency", 12.5f);

  GameDataManager* data = MakeManager();
  EXPECT_EQ(GameDataManager::instance, data);
  for (const Counter& c : kPerLevel) EXPECT_EQ((data->*c.get)(), 0) << c.key;
  EXPECT_EQ(data->TimeInLevel(), 0);
  EXPECT_EQ(data->FailCount(), 10) << "creation keeps the fails";
  EXPECT_EQ(data->LevelAttemptNumber(), 11) << "creation keeps the attempts";
  EXPECT_EQ(data->CoinBalance(), 12.5f);

  value = 20;
  // The setters now write 20 to 28, then 29 and 30 for the kept counters.
  for (const Counter& c : kPerLevel) (data->*c.set)(value++);
  for (const Counter& c : kKept) (data->*c.set)(value++);
  data->SetTimeInLevel(7);
  value = 20;
  // Reads the store directly and not through the getters, so a value held only in memory would
  // fail.
  for (const Counter& c : kPerLevel) EXPECT_EQ(store.GetInt(c.key), value++) << c.key;
  for (const Counter& c : kKept) EXPECT_EQ(store.GetInt(c.key), value++) << c.key;
  EXPECT_EQ(store.GetFloat("TimeInLevel"), 7);
  // Hammer, rainbow, bomb and airplane hold the first four values, 86 in all.
  EXPECT_EQ(data->UsedBoosterCount(), 20 + 21 + 22 + 23);

  // Created before the reset so that there is a running timer for it to stop.
  auto* timer = GameObject::Create("Timer")->AddComponent<LevelTimer>();
  data->ResetDatas();
  for (const Counter& c : kPerLevel) EXPECT_EQ((data->*c.get)(), 0) << c.key;
  EXPECT_EQ(data->TimeInLevel(), 0);
  EXPECT_EQ(data->UsedBoosterCount(), 0);
  EXPECT_EQ(data->FailCount(), 29);
  EXPECT_EQ(data->LevelAttemptNumber(), 30);
  EXPECT_FALSE(timer->_isTimerRunning) << "the reset stops the level timer";

  GameObject::Destroy(data->gameObject());
  // A frame runs after the destroy before the instance pointer is expected to be null.
  driver.RunFrame();
  EXPECT_EQ(GameDataManager::instance, nullptr);
}

TEST_F(GameDataManagerTest, TheLevelRecordsCarryTheCountersAndTheBoostersTheirSum) {
  GameDataManager* data = MakeManager();
  // The fraction is cut off, not rounded: 41.9 gives 41.
  data->SetTimeInLevel(41.9f);
  data->SetTargetScore(30);
  data->SetReachedScore(12);
  data->SetUsedMovesCount(17);
  data->SetRemainingMovesCount(3);
  data->SetCoinSpent(500);
  store.SetFloat("Currency", 250.5f);
  // The values 1, 2, 4 and 8 give a different total for each combination, so 15 proves that each
  // booster is counted exactly once.
  data->SetUsedHammerCount(1);
  data->SetUsedRainbowCount(2);
  data->SetUsedBombCount(4);
  data->SetUsedAirplaneCount(8);
  const LevelRecords r = data->Records();
  EXPECT_EQ(r.gameplay.time_in_level, 41) << "whole seconds";
  EXPECT_EQ(r.gameplay.target_score, 30);
  EXPECT_EQ(r.gameplay.reached_score, 12);
  EXPECT_EQ(r.moves.used_moves, 17);
  EXPECT_EQ(r.moves.left_moves, 3);
  EXPECT_EQ(r.economy.coin_balance, 250.5f);
  EXPECT_EQ(r.economy.coin_spent, 500);
  EXPECT_EQ(r.boosters.hammer_used, 1);
  EXPECT_EQ(r.boosters.color_bomb_used, 2);
  EXPECT_EQ(r.boosters.bomb_used, 4);
  EXPECT_EQ(r.boosters.airplane_used, 8);
  EXPECT_EQ(r.boosters.bosters_used, 15);
}

TEST_F(GameDataManagerTest, TimerMovesAndGoalsWriteThePlayCounters) {
  GameDataManager* data = MakeManager();
  auto* timer = GameObject::Create("Timer")->AddComponent<LevelTimer>();
  // Two and a half seconds count as 2, because the timer writes whole seconds.
  driver.RunSeconds(2.5);
  EXPECT_EQ(data->TimeInLevel(), 2);
  timer->StopTimer();

  auto* levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
  // The target is the sum over all goals, 5 + 3 = 8, whatever their colour.
  levels->currentLevel.levelData.goals = {{ColorType::Red, ObjectType::Default, 5},
                                          {ColorType::Blue, ObjectType::Default, 3}};
  auto* ui = GameObject::Create("Ui")->AddComponent<UIController>();
  ui->SetGoals();
  EXPECT_EQ(data->TargetScore(), 8);

  struct Step {
    // A positive change adds moves without using any; a change of -1 uses one. From 10, two uses
    // leave 8 with 2 used, and adding 5 gives 13 with the used count still 2.
    int add, used, remaining;
  } steps[] = {{10, 0, 10}, {-1, 1, 9}, {-1, 2, 8}, {5, 2, 13}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.add);
    ui->AddMovesCount(s.add);
    EXPECT_EQ(data->UsedMovesCount(), s.used);
    EXPECT_EQ(data->RemainingMovesCount(), s.remaining);
  }

  // Goal-bar pieces count while their goal still needs them; a chained icon has no bar picture.
  GameObject* icon = GameObject::Create("Goal");
  auto* bar = icon->AddComponent<GoalImageHandler>();
  bar->goalImage = icon->AddComponent<engine::Image>();
  bar->SetCurrentValue(2);
  auto* chained = GameObject::Create("Chained")->AddComponent<GoalImageHandler>();
  chained->SetCurrentValue(2);
  // Three updates on a goal of 2: the third finds nothing left to count, and the chained handler,
  // which has no goalImage, adds nothing, so the score is 2 and not 3 or 4.
  for (int i = 0; i < 3; ++i) bar->UpdateHandlerCount(), chained->UpdateHandlerCount();
  EXPECT_EQ(data->ReachedScore(), 2);
}

/// The gameplay canvas with the level-event hub, as the outcome flow runs in the game scene.
class LevelCountersTest : public GameDataManagerTest {
 protected:
  // Members are created in declaration order, so the hub exists before the canvas, and both before
  // the manager.
  EventManager* hub = GameObject::Create("Events")->AddComponent<EventManager>();
  CanvasController* canvas = GameObject::Create("Canvas")->AddComponent<CanvasController>();
  GameDataManager* data = MakeManager();
};

TEST_F(LevelCountersTest, AttemptsCountStartsUntilTheWinAndFailsUntilTheWin) {
  canvas->SendMissionStartEvent();
  EXPECT_EQ(data->LevelAttemptNumber(), 1);
  data->SetUsedMovesCount(4);

  // No frame runs before the checks, so the fail must be counted and the counters reset in the
  // part of the coroutine that runs at once when it is started.
  canvas->StartCoroutine(canvas->ShowFinishFailParameters(ScreenType::FAIL_MOVE));
  EXPECT_EQ(data->FailCount(), 1);
  EXPECT_EQ(data->UsedMovesCount(), 0) << "reset after the failed level";
  EXPECT_EQ(data->LevelAttemptNumber(), 1) << "the fail keeps the attempt";

  canvas->SendMissionStartEvent();
  EXPECT_EQ(data->LevelAttemptNumber(), 2);
  data->SetUsedMovesCount(6);

  // Two stages are checked: the fail count drops to 0 during this call, while the attempt number
  // must survive until the win has been shown, 0.3 seconds later.
  hub->FinishLevel(true);
  EXPECT_EQ(data->FailCount(), 0) << "cleared as the win begins";
  EXPECT_EQ(data->LevelAttemptNumber(), 2) << "kept until the win panel shows";
  driver.RunSeconds(0.3);
  EXPECT_EQ(data->LevelAttemptNumber(), 0);
  EXPECT_EQ(data->UsedMovesCount(), 0);
  EXPECT_EQ(canvas->CurrentLevel(), 1);

  canvas->SendMissionStartEvent();
  EXPECT_EQ(data->LevelAttemptNumber(), 1) << "the next level's first attempt";
}

TEST_F(LevelCountersTest, EveryDecreaseOfTheBalanceIsSpentInWholeCoins) {
  canvas->SetCurrency(0);  // the first write stores the initial coins
  const float initial = canvas->Currency();
  // Makes sure that the 29.5 taken off below leaves a positive balance.
  ASSERT_GT(initial, 30);
  EXPECT_EQ(data->CoinSpent(), 0);
  // Only whole coins are counted, so 29.5 adds 29.
  canvas->SetCurrency(initial - 29.5f);
  EXPECT_EQ(data->CoinSpent(), 29);
  canvas->SetCurrency(500);
  EXPECT_EQ(data->CoinSpent(), 29) << "a gain spends nothing";
  canvas->SetCurrency(490);
  // The earlier 29 plus the 10 just spent; the gain in between did not lower the total.
  EXPECT_EQ(data->CoinSpent(), 39);
}

TEST_F(GameDataManagerTest, ButtonsReloadTheSceneWithTheirFlagAndTheManagerStays) {
  int loads = 0;
  // Each load builds a new canvas and screen manager but no data manager, so the one made below
  // has to survive the reload for the test to pass.
  engine::SceneManager::RegisterScene(1, "Game", [&loads](engine::Scene&) {
    ++loads;
    GameObject::Create("Canvas")->AddComponent<CanvasController>();
    GameObject::Create("Screens")->AddComponent<ScreenManager>();
  });
  engine::PlayerPrefs::SetInt("currentLevel", 3);
  GameDataManager* data = MakeManager();
  engine::SceneManager::LoadScene(1);
  driver.RunFrame();
  // With neither flag set, the scene opens on HOME; this is the baseline for the presses below.
  ASSERT_EQ(ScreenManager::instance->lastScreen, ScreenType::HOME);

  struct Press {
    const char* name;
    void (CanvasController::*button)();
    bool GameDataManager::*flag;
  } presses[] = {{"start", &CanvasController::OnClickStartLevelButton, &GameDataManager::fromStart},
                 {"restart", &CanvasController::ClickRestartButton, &GameDataManager::fromRestart}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    // The canvas is looked up through its instance for each press, because every reload replaces
    // it.
    const int before = loads;
    (CanvasController::instance->*p.button)();
    EXPECT_TRUE(data->*p.flag) << "set before the reload";
    // The load is counted before any frame runs, so the button reloads the scene within its own
    // call.
    ASSERT_EQ(loads, before + 1) << "the scene was reloaded";
    driver.RunFrame();
    EXPECT_EQ(GameDataManager::instance, data);
    EXPECT_EQ(ScreenManager::instance->lastScreen, ScreenType::GAME);
    // Both flags must be used up by the new scene; one left set would still be there at the next
    // load.
    EXPECT_FALSE(data->fromStart);
    EXPECT_FALSE(data->fromRestart);
  }
}

}  // namespace
}  // namespace game
