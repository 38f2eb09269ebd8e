/*
 * Follows a played level from the tracker's counts through the evaluator's rating to the two
 * adjusters. The tracker counts moves and mistakes, the evaluator turns them into Good, Average or
 * Poor, and the adjusters change move counts by that rating. The dynamic adjuster keeps a
 * multiplier and its runs of ratings in the store, while the simple one shifts its base count
 * directly. The arithmetic of the runs is also tested alone, without a scene.
 */
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "game/difficulty/difficulty_adjuster.h"
#include "game/difficulty/dynamic_difficulty_adjuster.h"
#include "game/difficulty/performance_evaluator.h"
#include "game/difficulty/performance_rules.h"
#include "game/difficulty/performance_tracker.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using Skill = PlayerSkillLevel;

// Gives failure messages a word for the rating in place of a number.
const char* Name(Skill skill) {
  return skill == Skill::Good ? "Good" : skill == Skill::Average ? "Average" : "Poor";
}

/// A tracker, its evaluator and both adjusters on one object, as a scene would hold them.
class PerformanceAdjusterTest : public test::EngineTest {
 protected:
  PerformanceAdjusterTest() {
    GameObject* object = GameObject::Create("Difficulty");
    tracker = object->AddComponent<PerformanceTracker>();
    tracker->totalMoves = 20;
    evaluator = object->AddComponent<PerformanceEvaluator>();
    evaluator->performanceTracker = tracker;
    simple = object->AddComponent<DifficultyAdjuster>();
    simple->evaluator = evaluator;
  }

  // Sits on an object of its own, so a test can destroy it and make another while the tracker and
  // the evaluator live on.
  DynamicDifficultyAdjuster* MakeDynamic() {
    auto* adjuster = GameObject::Create("Adjuster")->AddComponent<DynamicDifficultyAdjuster>();
    adjuster->evaluator = evaluator;
    return adjuster;
  }

  /// A level played: `moves` moves of which `mistakes` were mistakes.
  void Play(bool win, int mistakes, int moves) {
    // Without the reset the counts of the level before would add up. The move budget in totalMoves
    // is not touched by it.
    tracker->ResetTracker();
    tracker->isWin = win;
    for (int i = 0; i < moves; ++i) tracker->UpdateMove();
    for (int i = 0; i < mistakes; ++i) tracker->UpdateMistake();
  }

  PerformanceTracker* tracker;
  PerformanceEvaluator* evaluator;
  DifficultyAdjuster* simple;
};

// Success is 1 minus mistakes over the move budget, and efficiency is moves used over the same
// budget. One mistake and 18 moves of 20 give 0.95 and 0.9. Good needs a win with success above
// 0.9 and efficiency of at most 0.9; Average needs success above 0.8. With a budget of 0 the
// success is 0/0, which fails each comparison and so ends as Poor.
TEST_F(PerformanceAdjusterTest, RatesALevelByOutcomeMistakesAndMovesUsed) {
  struct Case {
    bool win;
    int mistakes, moves, totalMoves;
    Skill rating;
  };
  const Case cases[] = {
      {true, 1, 18, 20, Skill::Good},     // success 0.95, efficiency 0.9
      {true, 0, 19, 20, Skill::Average},  // efficiency above 0.9
      {true, 2, 10, 20, Skill::Average},  // success exactly 0.9 is not above it
      {true, 3, 12, 20, Skill::Average},  // success 0.85
      {true, 4, 12, 20, Skill::Poor},     // success exactly 0.8 is not above it
      {true, 6, 12, 20, Skill::Poor},     // success 0.7
      {false, 0, 5, 20, Skill::Poor},     // a loss, however clean
      {true, 0, 5, 0, Skill::Poor},       // no move budget: the rates are not numbers
      {true, 0, 90, 100, Skill::Good},    // efficiency exactly 0.9
      {true, 19, 20, 200, Skill::Good},   // success 0.905
  };
  for (const Case& c : cases) {
    tracker->totalMoves = c.totalMoves;
    Play(c.win, c.mistakes, c.moves);
    EXPECT_EQ(evaluator->EvaluatePerformance(), c.rating)
        << (c.win ? "won" : "lost") << " with " << c.mistakes << " mistakes, " << c.moves << " of "
        << c.totalMoves << " moves: " << Name(evaluator->EvaluatePerformance());
  }
}

TEST_F(PerformanceAdjusterTest, TrackerCountsOneAttemptAndItsRetries) {
  driver.RunSeconds(1.0);  // the tracker starts on its first frame, one frame in
  Play(true, 2, 7);
  EXPECT_FLOAT_EQ(tracker->GetSuccessRate(), 0.9f);
  // Seven moves of 20: a mistake does not count as a move of its own.
  EXPECT_FLOAT_EQ(tracker->GetMoveEfficiency(), 0.35f);
  driver.RunSeconds(2.0);
  tracker->CompleteLevel();
  // Three seconds ran, less the one frame before the tracker started. The reset inside Play did
  // not restart the time.
  EXPECT_NEAR(tracker->completionTime, 3.0f - 1.0f / 60, 1e-3);

  // A retry clears the counts and the time of the attempt but not the number of retries, which
  // reaches 2.
  tracker->RetryLevel();
  tracker->RetryLevel();
  EXPECT_EQ(tracker->retries, 2);
  EXPECT_EQ(tracker->movesUsed, 0);
  EXPECT_EQ(tracker->mistakes, 0);
  EXPECT_EQ(tracker->completionTime, 0);
}

// Three equal ratings in a row move the multiplier by 0.1, down for Good and up for Poor, and the
// run starts again from 0. Any other rating breaks a run: GGAG ends with a run of 1, and seven P
// make two steps and leave 1.
TEST(DifficultyRunsTest, RunsOfThreeMoveTheMultiplier) {
  struct Case {
    std::string ratings;  ///< G, A, P in order
    DifficultyRuns after;
  };
  const Case cases[] = {
      {"GGG", {0.9f, 0, 0}},    {"PPP", {1.1f, 0, 0}},  {"GG", {1, 2, 0}},
      {"GGAG", {1, 1, 0}},      {"GGPGG", {1, 2, 0}},   {"PPGPP", {1, 0, 2}},
      {"GGGGGG", {0.8f, 0, 0}}, {"GGGP", {0.9f, 0, 1}}, {"PPPPPPP", {1.2f, 0, 1}},
      {"GGGPPP", {1.0f, 0, 0}},
  };
  for (const Case& c : cases) {
    DifficultyRuns runs;
    for (char r : c.ratings) {
      runs = AfterRating(runs, r == 'G' ? Skill::Good : r == 'A' ? Skill::Average : Skill::Poor);
    }
    // Steps of 0.1 are not exact in float, so the multiplier is compared with a tolerance.
    EXPECT_NEAR(runs.multiplier, c.after.multiplier, 1e-5) << c.ratings;
    EXPECT_EQ(runs.consecutiveGood, c.after.consecutiveGood) << c.ratings;
    EXPECT_EQ(runs.consecutivePoor, c.after.consecutivePoor) << c.ratings;
  }
}

// The product is rounded, with halves going to the even number, and then limited by each method in
// its own way. At 0.5 a count of 100 becomes 50, but the adjusted count stops at 85, 15 below the
// original.
TEST_F(PerformanceAdjusterTest, ScalesMoveCountsByTheMultiplier) {
  DynamicDifficultyAdjuster* adjuster = MakeDynamic();
  struct Case {
    float multiplier;
    int moves, adjusted, increased, decreased;
  };
  const Case cases[] = {
      {1.0f, 20, 20, 20, 20},      // unchanged
      {0.9f, 20, 18, 18, 18},      // after three good levels
      {0.5f, 100, 85, 50, 50},     // adjusted counts stay within 15
      {1.5f, 100, 115, 150, 150},  // of the count they adjust
      {1.25f, 10, 12, 12, 12},     // 12.5: the half goes to even
      {1.25f, 14, 18, 18, 18},     // 17.5
      {0.5f, 14, 7, 10, 7},        // an increase keeps 10 moves at least
      {0.0f, 20, 5, 10, 0},        // a decrease has no floor
  };
  test::LogCapture log(engine::LogLevel::Info);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.multiplier) + " x " + std::to_string(c.moves));
    adjuster->SetDifficultyMultiplier(c.multiplier);
    EXPECT_EQ(adjuster->GetAdjustedMoveCount(c.moves), c.adjusted);
    // The two calls below overwrite the base count in place, so it is set again before each.
    adjuster->baseMoveCount = c.moves;
    // The direction comes from the multiplier and not from the method: at 0.9 both calls turn 20
    // into 18. They differ in the floor of 10 that only this one has.
    adjuster->IncreaseDifficulty();
    EXPECT_EQ(adjuster->baseMoveCount, c.increased);
    adjuster->baseMoveCount = c.moves;
    adjuster->DecreaseDifficulty();
    EXPECT_EQ(adjuster->baseMoveCount, c.decreased);
  }
  ASSERT_EQ(log.lines().size(), 2 * std::size(cases));
  // Each case logs two lines, so these belong to the second case. The Turkish text says that the
  // difficulty was raised, or lowered, and gives the new move count.
  EXPECT_EQ(log.lines()[2], "Zorluk arttırıldı! Yeni hamle sayısı: 18");
  EXPECT_EQ(log.lines()[3], "Zorluk düşürüldü! Yeni hamle sayısı: 18");
}

TEST_F(PerformanceAdjusterTest, ThreeGoodLevelsLowerTheSavedMultiplier) {
  DynamicDifficultyAdjuster* adjuster = MakeDynamic();
  EXPECT_EQ(DynamicDifficultyAdjuster::instance, adjuster);
  // The fallback of -1 shows that creation itself wrote these starting values.
  EXPECT_EQ(store.GetFloat("DifficultyMultiplier", -1), 1.0f);
  EXPECT_EQ(store.GetInt("ConsecutiveGood", -1), 0);
  EXPECT_EQ(store.GetInt("ConsecutivePoor", -1), 0);

  for (int level = 0; level < 2; ++level) {
    Play(true, 1, 18);
    adjuster->AdjustDifficulty();
  }
  EXPECT_EQ(adjuster->ConsecutiveGood(), 2);
  Play(true, 1, 18);
  // Asking for the rating must not count as a level. If it did, the run would already be complete
  // here and the next call would leave a run of 1 instead of 0.
  EXPECT_EQ(adjuster->GetPlayerSkillLevel(), Skill::Good);
  adjuster->AdjustDifficulty();
  EXPECT_FLOAT_EQ(store.GetFloat("DifficultyMultiplier"), 0.9f);
  EXPECT_EQ(adjuster->ConsecutiveGood(), 0);
  EXPECT_EQ(adjuster->GetAdjustedMoveCount(20), 18);

  // A poor level starts a run of its own; an average one ends every run.
  Play(false, 0, 20);
  adjuster->AdjustDifficulty();
  Play(true, 3, 12);
  adjuster->AdjustDifficulty();
  EXPECT_EQ(adjuster->ConsecutivePoor(), 0);
  EXPECT_EQ(adjuster->ConsecutiveGood(), 0);

  // A later start keeps what was saved, and the properties read the store.
  GameObject::Destroy(adjuster->gameObject());
  driver.RunFrame();
  EXPECT_EQ(DynamicDifficultyAdjuster::instance, nullptr);
  // Two poor levels are put in the store before the new adjuster is made, so a single further one
  // completes the run and lifts 0.9 to 1.0.
  PlayerPrefs::SetInt("ConsecutivePoor", 2);
  adjuster = MakeDynamic();
  EXPECT_FLOAT_EQ(adjuster->DifficultyMultiplier(), 0.9f);
  Play(false, 0, 20);
  adjuster->AdjustDifficulty();
  EXPECT_FLOAT_EQ(adjuster->DifficultyMultiplier(), 1.0f);
  EXPECT_EQ(adjuster->ConsecutivePoor(), 0);
}

// A Good level takes two moves away, an Average one changes nothing and a Poor one gives two back.
// The cases run on one adjuster, so the count goes from 20 to 18, 18, 20 and 22, and their order
// matters.
TEST_F(PerformanceAdjusterTest, SimpleAdjusterNudgesTheBaseMovesByTwo) {
  struct Case {
    bool win;
    int mistakes, moves;
    int baseMovesAfter;
    const char* logged;
  };
  const Case cases[] = {{true, 1, 18, 18, "Zorluk arttırıldı!"},
                        {true, 3, 12, 18, "Zorluk sabit tutuldu."},
                        {false, 0, 20, 20, "Zorluk düşürüldü!"},
                        {false, 0, 20, 22, "Zorluk düşürüldü!"}};
  test::LogCapture log(engine::LogLevel::Info);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Play(c.win, c.mistakes, c.moves);
    simple->AdjustDifficulty();
    EXPECT_EQ(simple->baseMoveCount, c.baseMovesAfter) << "level " << i + 1;
    // Stops the test before the last line is read if nothing was logged.
    ASSERT_EQ(log.lines().size(), i + 1);
    EXPECT_EQ(log.lines().back(), c.logged);
  }
}

}  // namespace
}  // namespace game
