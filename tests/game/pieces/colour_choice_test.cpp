/*
 * Drives the choice of a piece's colours through its rules: the plain pick from the budget,
 * avoidance of the colours on top of the board, chained goals, help after lost games, and the
 * weighing used once the budget is spent. A test fills the inputs and the budget, then asks for
 * part 0, the outermost, or for an inner part. A pick spends the budget in place and updates the
 * run counters, so these two carry the state from one pick to the next while the chooser itself is
 * usually made anew. The random source has a fixed seed, so the draws repeat from run to run.
 */
#include "game/pieces/colour_choice.h"

#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace game {
namespace {

using C = ColorType;

/// One level's colour rules over a budget, drawing from a seeded source.
class ColourChoiceTest : public ::testing::Test {
 protected:
  // Avoidance is off unless a test raises this, so that the other rules can be seen alone.
  void SetUp() override { level.ColorCheckTopPercentage = 0; }
  /// The outermost colour of the next piece.
  ColorType Outer() { return ColourChoice(in, budget, runs, random).ForPart(0); }
  /// How often each outermost colour comes up in `draws` pieces.
  std::map<ColorType, int> Tally(int draws) {
    std::map<ColorType, int> tally;
    for (int n = 0; n < draws; ++n) ++tally[Outer()];
    return tally;
  }

  LevelData level;
  // Refers to the level above rather than copying it: tests change the level later and the picks
  // follow.
  ColourChoiceInputs in{.level = level};
  ColorValueDictionary budget;
  OuterColourRuns runs;
  engine::Random random{11};
};

TEST_F(ColourChoiceTest, PlainPickIsUniformOverBudgetedColours) {
  std::map<ColorType, int> seen;
  for (int n = 0; n < 20; ++n) {
    // Refilled each round because a pick spends one; without it the five pieces would be gone
    // after five rounds. The run counters are left to add up.
    budget = {{C::Red, 3}, {C::Blue, 0}, {C::Green, 2}};
    const ColorType outer = Outer();
    ++seen[outer];
    ASSERT_TRUE(outer == C::Red || outer == C::Green);
    EXPECT_EQ(budget.Value(outer), outer == C::Red ? 2 : 1);
    EXPECT_EQ(runs.SelectedFromAllColorsCount, n + 1);
    EXPECT_EQ(runs.LastGivenOuterColor, outer);
  }
  EXPECT_EQ(seen.size(), 2u) << "both budgeted colours come up";
}

TEST_F(ColourChoiceTest, TopColoursAreAvoidedAtMostTheAllowedTimesInARow) {
  level.ColorCheckTopPercentage = 101;  // every roll avoids
  level.ColorCheckFirstTopNo = 2;
  in.maximumFromRemovedColorsCount = 2;
  in.boardHasPieces = true;
  in.topColours = {C::Red, C::Red, C::Green};  // the third highest is not looked at
  budget = {{C::Red, 3}, {C::Blue, 0}, {C::Green, 2}};
  // Both colours looked at are red and blue has no budget, so green is left and goes from 2 to 1
  // to 0. The third pick has reached the limit of two and finds just red in the whole budget. The
  // fourth may avoid again, but without red nothing is left, so it falls back to red, which ends
  // at 1.
  EXPECT_EQ(Outer(), C::Green);
  EXPECT_EQ(runs.SelectedFromRemovedColorsCount, 1);
  EXPECT_EQ(Outer(), C::Green);
  EXPECT_EQ(runs.SelectedFromRemovedColorsCount, 2);
  EXPECT_EQ(Outer(), C::Red) << "third in a row comes from the whole budget";
  EXPECT_EQ(runs.SelectedFromRemovedColorsCount, 0);
  EXPECT_EQ(Outer(), C::Red) << "every budgeted colour on top: the plain pick";
  EXPECT_EQ(runs.SelectedFromAllColorsCount, 2);
  EXPECT_EQ(budget, (ColorValueDictionary{{C::Red, 1}, {C::Blue, 0}, {C::Green, 0}}));

  in.loseStreakProtocol = 2;
  budget = {{C::Red, 3}, {C::Green, 3}};
  runs = {};
  for (int n = 0; n < 4; ++n) Outer();
  EXPECT_EQ(runs.SelectedFromRemovedColorsCount, 0) << "any protocol stops the avoidance";
  EXPECT_EQ(runs.SelectedFromAllColorsCount, 4);
}

TEST_F(ColourChoiceTest, InnerPartsTakeTheChainedColourOrThePlainPick) {
  in.chainedGoal = ChainedGoal{ObjectType::Default, C::Purple, 101};
  budget = {{C::Red, 3}, {C::Purple, 1}};
  ColourChoice choice(in, budget, runs, random);
  EXPECT_EQ(choice.ForPart(0), C::Purple);
  // The chained colour is given again although its budget went from 1 to 0 with part 0; the count
  // stays at 0 and does not go negative.
  EXPECT_EQ(choice.ForPart(1), C::Purple);
  EXPECT_EQ(budget, (ColorValueDictionary{{C::Red, 3}, {C::Purple, 0}}))
      << "only what is budgeted is spent";
  EXPECT_EQ(runs.LastGivenOuterColor, C::Purple);

  in.chainedGoal->ChainGoalPossibility = 0;
  budget = {{C::Red, 1}};
  EXPECT_EQ(ColourChoice(in, budget, runs, random).ForPart(1), C::Red);
  EXPECT_EQ(runs.LastGivenOuterColor, C::Purple) << "an inner part is not the outer colour";
  EXPECT_EQ(runs.SelectedFromAllColorsCount, 0) << "nor does it count into the runs";
}

TEST_F(ColourChoiceTest, LoseStreakHelpPrefersATopGoalColour) {
  in.loseStreakProtocol = 1;
  in.helpPossibilityPercentage = 100;
  in.objectCountToCheck = 4;
  level.ColorCheckTopPercentage = 101;  // the protocol switches avoidance off
  in.goals = {{C::Red, 4}, {C::Yellow, 2}};
  in.boardHasPieces = true;
  in.topColours = {C::Yellow, C::Red};
  for (int n = 0; n < 5; ++n) {
    budget = {{C::Red, 2}, {C::Yellow, 2}};
    // Set back each round, since the pick of red has just made red the last colour given.
    runs.LastGivenOuterColor = C::Yellow;
    EXPECT_EQ(Outer(), C::Red) << "the highest top colour repeats the last one";
    EXPECT_EQ(budget.Value(C::Red), 1);
  }
  in.goals = {{C::Yellow, 2}};
  runs.LastGivenOuterColor = C::Yellow;
  EXPECT_EQ(Outer(), C::Yellow) << "a single goal colour is given again";
}

TEST_F(ColourChoiceTest, UsedUpBudgetWeighsGoalsAndTheMix) {
  in.goals = {{C::Red, 3}, {C::None, 5}};
  ObjectData blue;
  blue.colorType = C::Blue;
  blue.Probability = 50;
  level.objects = {blue};
  budget = {{C::Red, 0}};
  // Red weighs 3, blue 50 % of the total 8: 4.
  std::map<ColorType, int> tally = Tally(1400);
  // The goal of colour None adds its 5 to the total of 8 but is not drawn itself. Red's share is 3
  // of 3 + 4, which makes 600 of 1400 draws; the margin of 80 is over four standard deviations.
  EXPECT_EQ(tally.size(), 2u);
  EXPECT_NEAR(tally[C::Red], 600, 80);
  EXPECT_EQ(budget, (ColorValueDictionary{{C::Red, 0}}));

  // After a continue, half the rolls draw from the open goal colours alone: 51/101 + 50/101 × 3/7.
  in.continuedFromReward = true;
  tally = Tally(1400);
  EXPECT_NEAR(tally[C::Red], 1003, 80);
}

TEST_F(ColourChoiceTest, UsedUpBudgetHelpWeighsTheOpenGoalsWhenNoTopLayerIsSeen) {
  in.loseStreakProtocol = 1;
  in.helpPossibilityPercentage = 100;
  in.objectCountToCheck = 4;
  in.goals = {{C::Red, 0}, {C::Yellow, 2}};
  level.objects = {};
  budget = {};
  in.boardHasPieces = true;  // every piece on the board is bursting its top layer
  for (int n = 0; n < 10; ++n) EXPECT_EQ(Outer(), C::Yellow) << "the only open goal colour";
  in.topColours = {C::Green};
  EXPECT_EQ(Outer(), C::Green) << "no top colour is a goal: one of the top colours";
}

}  // namespace
}  // namespace game
