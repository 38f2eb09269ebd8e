/*
 * Plays series of finished levels through the difficulty controller and checks the five values it
 * saves after each. A case writes a starting state to the store, creates the controller with its
 * parameters and replays wins and losses, with the canvas holding the completed-level count. A
 * further test covers creation, destruction and the rule that the store is the only home of these
 * values.
 */
#include "game/difficulty/dynamic_difficulty_controller.h"

#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "game/ui/canvas_controller.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

/// The five saved values: win streak, lose streak, move adjustment, protocol, last played level.
struct Saved {
  // The defaults are the state of a fresh install, so a case with empty braces starts from no
  // streaks and level 1.
  int win = 0, lose = 0, moves = 0, protocol = 0, last = 1;
  bool operator==(const Saved&) const = default;
};

// GoogleTest finds this by its name and prints the fields by name when a comparison fails.
void PrintTo(const Saved& s, std::ostream* os) {
  *os << "{win " << s.win << ", lose " << s.lose << ", moves " << s.moves << ", protocol "
      << s.protocol << ", last " << s.last << "}";
}

// The order is that of the fields in Saved. Save and the list of fresh values pair with the keys
// by index, so a key moved here has to move there too.
constexpr std::array<const char*, 5> kKeys = {"DD_WinStreakCount", "DD_LoseStreakCount",
                                              "DD_MoveAdjusted", "DD_LoseStreakProtocol",
                                              "DD_LastPlayedLevel"};

void Save(const Saved& s) {
  const int values[] = {s.win, s.lose, s.moves, s.protocol, s.last};
  for (size_t i = 0; i < kKeys.size(); ++i) PlayerPrefs::SetInt(kKeys[i], values[i]);
}

Saved Read(const DynamicDifficultyController& c) {
  return {c.WinStreakCount(), c.LoseStreakCount(), c.MoveAdjusted(), c.LoseStreakProtocol(),
          c.LastPlayedLevel()};
}

/// One finished level: its outcome, the completed-level count at the call, the values after it.
struct Finish {
  bool win;
  int currentLevel;
  Saved after;
};

// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
struct StreakCase {
  std::string name;
  DifficultyParametersSO parameters;
  Saved before;
  std::vector<Finish> finishes;
};

// Default parameters have the adjuster off, and then a finish changes nothing, so the cases that
// count start from this.
DifficultyParametersSO On() {
  DifficultyParametersSO p;
  p.HasDifficultyAdjuster = true;
  return p;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
DifficultyParametersSO With(void (*change)(DifficultyParametersSO&)) {
  DifficultyParametersSO p = On();
  change(p);
  return p;
}

class DynamicDifficultyControllerTest : public test::EngineTest,
                                        public ::testing::WithParamInterface<StreakCase> {
 protected:
  DynamicDifficultyController* Make(const DifficultyParametersSO& parameters) {
    return GameObject::Create("Difficulty")->AddComponent<DynamicDifficultyController>(parameters);
  }

  // Created with the fixture and so before any controller; FinishLevel is told only the outcome
  // and needs the completed count set here.
  CanvasController* canvas = GameObject::Create("Canvas")->AddComponent<CanvasController>();
};

// In the long case the third win in a row brings -1 and the fifth -3. The first loss ends the win
// streak but keeps -3, the second switches the protocol on, and the next win clears both. The last
// level is the completed count plus one: a win at 5 and a loss at 5 both leave 6.
TEST_P(DynamicDifficultyControllerTest, CountsFinishesIntoTheSavedValues) {
  const StreakCase& c = GetParam();
  // Saved before the controller exists, since creation must keep values it finds.
  Save(c.before);
  DynamicDifficultyController* controller = Make(c.parameters);
  EXPECT_EQ(Read(*controller), c.before);
  for (size_t i = 0; i < c.finishes.size(); ++i) {
    const Finish& f = c.finishes[i];
    SCOPED_TRACE("finish " + std::to_string(i + 1) + (f.win ? " (win)" : " (loss)"));
    canvas->SetCurrentLevel(f.currentLevel);
    controller->FinishLevel(f.win);
    EXPECT_EQ(Read(*controller), f.after);
  }
}

// Wins are reported after the completed count grew, losses with it unchanged.
const StreakCase kStreakCases[] = {
    {"FreshInstallFirstLoss", On(), {}, {{false, 0, {0, 1, 0, 0, 1}}}},
    {"BelowFirstLevelNothingCounts",
     With([](DifficultyParametersSO& p) { p.FirstLevel = 5; }),
     {2, 0, 0, 0, 3},
     {{false, 2, {2, 0, 0, 0, 3}}, {true, 3, {2, 0, 0, 0, 3}}, {true, 5, {3, 0, -1, 0, 6}}}},
    {"FirstCountedFinishIsALossOnANewLevel",
     With([](DifficultyParametersSO& p) { p.FirstLevel = 5; }),
     {0, 0, -2, 0, 4},
     {{false, 5, {0, 1, 0, 0, 6}}}},
    {"FiveWinsTwoLossesThenAWin",
     On(),
     {},
     {{true, 1, {1, 0, 0, 0, 2}},
      {true, 2, {2, 0, 0, 0, 3}},
      {true, 3, {3, 0, -1, 0, 4}},
      {true, 4, {4, 0, -2, 0, 5}},
      {true, 5, {5, 0, -3, 0, 6}},
      {false, 5, {0, 1, -3, 0, 6}},
      {false, 5, {0, 2, -3, 1, 6}},
      {false, 5, {0, 3, -3, 1, 6}},
      {true, 6, {1, 0, 0, 0, 7}}}},
    {"LongStreakTakesTheLastValue",
     With([](DifficultyParametersSO& p) {
       // A streak of 12 is beyond the limits, so the last entry, -7, applies and goes on applying
       // at 13.
       p.MoveAdjustedValues = {0, -1, -2, -7};
     }),
     {11, 0, 0, 0, 20},
     {{true, 20, {12, 0, -7, 0, 21}}, {true, 21, {13, 0, -7, 0, 22}}}},
    {"StreakInAGapOfTheLimitsKeepsTheAdjustment",
     With([](DifficultyParametersSO& p) {
       // A streak of 3 is none of these limits, so -5 stays. A streak of 4 is the second limit and
       // takes the second value, -1.
       p.WinStreakLimits = {2, 4, 6, 8};
     }),
     {2, 0, -5, 0, 4},
     {{true, 4, {3, 0, -5, 0, 5}}, {true, 5, {4, 0, -1, 0, 6}}}},
    {"ProtocolFromTheFirstLoss",
     With([](DifficultyParametersSO& p) { p.LoseStreakCountToProtocol = 1; }),
     {},
     {{false, 0, {0, 1, 0, 1, 1}}}},
    {"SwitchedOffChangesNothing",
     DifficultyParametersSO{},
     {3, 0, -1, 0, 4},
     {{true, 4, {3, 0, -1, 0, 4}}, {false, 4, {3, 0, -1, 0, 4}}}}};

INSTANTIATE_TEST_SUITE_P(Streaks, DynamicDifficultyControllerTest,
                         ::testing::ValuesIn(kStreakCases),
                         [](const ::testing::TestParamInfo<StreakCase>& info) {
                           return info.param.name;
                         });

TEST_F(DynamicDifficultyControllerTest, CreationWritesAllFiveKeysKeepingSavedValues) {
  DynamicDifficultyController* controller = Make(On());
  EXPECT_EQ(DynamicDifficultyController::instance, controller);
  const int fresh[] = {0, 0, 0, 0, 1};
  for (size_t i = 0; i < kKeys.size(); ++i) {
    EXPECT_TRUE(store.HasKey(kKeys[i])) << kKeys[i];
    // The fallback of -9 is no valid result, so a key that was never written cannot pass as 0.
    EXPECT_EQ(store.GetInt(kKeys[i], -9), fresh[i]) << kKeys[i];
  }
  GameObject::Destroy(controller->gameObject());
  driver.RunFrame();
  EXPECT_EQ(DynamicDifficultyController::instance, nullptr);

  // A later start keeps what was saved, and the properties read the store, not a copy.
  const Saved saved{4, 0, -2, 0, 9};
  Save(saved);
  controller = Make(On());
  EXPECT_EQ(Read(*controller), saved);
  // Written past the controller; a value cached at creation would still read -2.
  PlayerPrefs::SetInt("DD_MoveAdjusted", -3);
  EXPECT_EQ(controller->MoveAdjusted(), -3);
}

}  // namespace
}  // namespace game
