/*
 * Plans the spawns of small levels and compares the colour budget, the pieces planned per
 * template, the move count and the lists of egg and candy templates with worked results. Each
 * table row goes through the same planning call, so a new rule needs only a new row. A second test
 * covers giving a colour or a piece back to these tables after planning, which works only while
 * something is left in them.
 */
#include "game/play/spawn_plan.h"

#include "tests/game/play/prefab_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using play_test::Template;

using Plan = PrefabCounts;

// Probabilities are relative weights: three entries of 30 mean a third each, two entries of 50
// mean half each.
ObjectData Mix(ColorType color, float probability) {
  ObjectData o;
  o.colorType = color;
  o.Probability = probability;
  return o;
}

struct PlanCase {
  std::string name;
  std::vector<Goal> goals;
  std::vector<ObjectData> objects;
  std::vector<PrefabsData> templates;
  ColorValueDictionary budget;
  Plan plan;
  // In every row this is the sum of the planned pieces, so it changes whenever a quota or a
  // rounding step changes the plan.
  int moves;
  std::vector<int> eggs;
  // The defaults let rows without chained goals or candy templates leave these out.
  ChainedGoalCounts chained = {};
  std::vector<int> candies = {};
};

TEST(SpawnPlanTest, PlanBudgetAndMoveCount) {
  using C = ColorType;
  using O = ObjectType;
  const std::vector<ObjectData> mix = {Mix(C::Red, 30), Mix(C::Blue, 30), Mix(C::Green, 30)};
  // In the first row green gets a third of the 20 goal layers, cut from 6.67 to 6. The 26 layers
  // then need 9 pieces of 3 layers, rounded up. In the surplus row 12 pieces split by weight into
  // 3, 3 and 6. The egg template keeps 1, and its surplus of 5 gives each plain template 2, so the
  // plan is 5, 5 and 1 and one move is lost. In the unmet colour row blue takes its mix share of 5
  // over its goal of 2.
  const PlanCase cases[] = {
      {"two colour goals",
       {{C::Red, O::Default, 10}, {C::Blue, O::Default, 10}},
       mix,
       {Template(3, 1)},
       {{C::Red, 10}, {C::Blue, 10}, {C::Green, 6}},
       {{0, 9}},
       9,
       {}},
      {"rainbow goal spreads over the mix",
       {{C::None, O::Rainbow, 10}},
       mix,
       {Template(3, 1)},
       {{C::Red, 4}, {C::Blue, 4}, {C::Green, 4}},
       {{0, 4}},
       4,
       {}},
      {"a coloured inside shape counts as a layer",
       {{C::Red, O::Default, 9}},
       {},
       {Template(2, 1, O::Default)},
       {{C::Red, 9}},
       {{0, 3}},
       3,
       {}},
      {"egg templates get their quota",
       {{C::Red, O::Default, 8}, {C::None, O::Egg, 2}},
       {},
       {Template(1, 3), Template(1, 1, O::Egg)},
       {{C::Red, 8}},
       {{0, 6}, {1, 2}},
       8,
       {1}},
      {"an egg template's extra weight goes to the plain ones",
       {{C::Red, O::Default, 8}, {C::None, O::Egg, 1}},
       {},
       {Template(1, 3), Template(1, 1, O::Egg)},
       {{C::Red, 8}},
       {{0, 7}, {1, 1}},
       8,
       {1}},
      {"surplus shared truncated over plain templates",
       {{C::Red, O::Default, 12}, {C::None, O::Egg, 1}},
       {},
       {Template(1, 1), Template(1, 1), Template(1, 2, O::Egg)},
       {{C::Red, 12}},
       {{0, 5}, {1, 5}, {2, 1}},
       11,
       {2}},
      {"an unmet mix colour gets its share; a goal colour keeps the larger count",
       {{C::Blue, O::Default, 2}, {C::Red, O::Default, 8}},
       {Mix(C::Green, 50), Mix(C::Blue, 50)},
       {Template(1, 1)},
       {{C::Blue, 5}, {C::Red, 8}, {C::Green, 5}},
       {{0, 18}},
       18,
       {}},
      {"chained egg and candy goals ask for their pieces; a chained rainbow for its layers",
       {{C::Red, O::Default, 2}},
       {},
       {Template(1, 1), Template(1, 1, O::Egg), Template(1, 1, O::Candy)},
       {{C::Red, 2}},
       {{0, 3}, {1, 3}, {2, 1}},
       7,
       {1},
       {3, 1, 6},
       {2}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelData level;
    level.goals = c.goals;
    level.objects = c.objects;
    const LevelSpawnPlan plan = PlanLevelSpawns(level, c.chained, c.templates);
    EXPECT_EQ(plan.moveCount, c.moves);
    EXPECT_EQ(plan.colorValueDictionary, c.budget);
    EXPECT_EQ(plan.prefabIndexSpawnCountDictionary, c.plan);
    EXPECT_EQ(plan.eggPrefabIndexList, c.eggs);
    EXPECT_EQ(plan.candyPrefabIndexList, c.candies);
  }
}

// A key gets its unit back only if it is already in the table and some count is still above zero.
// Green and index 7 are not in their tables, and no entry is made for them.
TEST(SpawnPlanTest, GivingBackStopsOnceUsedUp) {
  ColorValueDictionary budget = {{ColorType::Red, 0}, {ColorType::Blue, 1}};
  GiveBack(budget, ColorType::Red);
  GiveBack(budget, ColorType::Green);
  EXPECT_EQ(budget, (ColorValueDictionary{{ColorType::Red, 1}, {ColorType::Blue, 1}}));
  budget = {{ColorType::Red, 0}, {ColorType::Blue, 0}};
  GiveBack(budget, ColorType::Red);
  EXPECT_EQ(budget, (ColorValueDictionary{{ColorType::Red, 0}, {ColorType::Blue, 0}}));

  Plan plan = {{0, 0}, {1, 1}};
  GiveBack(plan, 0);
  GiveBack(plan, 7);
  EXPECT_EQ(plan, (Plan{{0, 1}, {1, 1}}));
  // A count can fall below zero when a chained goal takes a template past its plan. Such a count
  // does not revive a used-up plan.
  plan = {{0, 0}, {1, -1}};
  GiveBack(plan, 0);
  EXPECT_EQ(plan, (Plan{{0, 0}, {1, -1}}));
}

}  // namespace
}  // namespace game
