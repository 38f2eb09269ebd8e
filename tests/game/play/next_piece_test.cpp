/*
 * Draws template indices from a seeded random source and checks which template is picked, how the
 * plan is used up and how runs of big and small pieces are limited. The fixture holds the state
 * that lasts between picks: each draw lowers a plan count, then adds the piece's order to the run
 * counters, and those counters steer the next draw. Tests fill the templates first, set the limits
 * or goals, then draw singly or in bulk. A separate test removes a kind of template and checks
 * that the index tables still agree.
 */
#include "game/play/next_piece.h"

#include "engine/core/random.h"
#include "tests/game/play/prefab_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace game {
namespace {

using play_test::Template;

/// The spawner's tables and runs as the cascade reads them, drawing from a seeded source.
class NextPieceTest : public ::testing::Test {
 protected:
  /// Templates of the given outermost orders, weight 1, with their plan counts.
  void UseTemplates(const std::vector<int>& orderList, const std::vector<int>& counts,
             const std::vector<ObjectType>& inside = {}) {
    // The position in the list is the key in the plan, the orders and the egg list. Templates are
    // appended while the index restarts at 0, so a second call in one test would overwrite the
    // first call's entries.
    for (size_t i = 0; i < orderList.size(); ++i) {
      const int index = static_cast<int>(i);
      // A short or empty list of inside kinds leaves the remaining templates plain.
      const ObjectType kind = i < inside.size() ? inside[i] : ObjectType::None;
      templates.push_back(Template(1, 1, kind, orderList[i]));
      plan[index] = counts[i];
      orders[index] = orderList[i];
      if (kind == ObjectType::Egg) eggs.push_back(index);
    }
  }
  /// The next template; its piece is counted into the runs as the spawner places it.
  int Next() {
    const NextPieceInputs in{.templates = templates,
                             .orders = orders,
                             .eggPrefabIndexList = eggs,
                             .candyPrefabIndexList = candies,
                             .bigRun = big,
                             .smallRun = small,
                             .maxBigRun = maxBig,
                             .maxSmallRun = 3,
                             .chainedGoal = chained,
                             .continuedFromReward = continued,
                             .eggWanted = eggWanted};
    const int index = SelectNextPrefabIndex(in, plan, random);
    // The runs have to be counted after the pick, because the pick is judged by the pieces before
    // it.
    CountRuns(orders.Value(index), big, small);
    return index;
  }
  /// How often each template comes up in `draws` picks.
  std::map<int, int> Tally(int draws) {
    std::map<int, int> tally;
    for (int n = 0; n < draws; ++n) ++tally[Next()];
    return tally;
  }

  std::vector<PrefabsData> templates;
  PrefabCounts plan, orders;
  std::vector<int> eggs, candies;
  int big = 0, small = 0, maxBig = 3;
  std::optional<ChainedGoal> chained;
  bool continued = false, eggWanted = false;
  engine::Random random{7};
};

// The plan holds 80 pieces for 60 draws, so it never runs out here and each draw has to lower one
// count.
TEST_F(NextPieceTest, RunsOfBigAndSmallPiecesAreBroken) {
  UseTemplates({3, 2}, {40, 40});
  int bigSeen = 0, smallSeen = 0;
  for (int n = 0; n < 60; ++n) {
    // Both counts are read before the draw because the draw changes the plan in place.
    const int before0 = plan.Value(0), before1 = plan.Value(1);
    const int i = Next();
    EXPECT_EQ(plan.Value(i), (i == 0 ? before0 : before1) - 1) << "taken off the plan";
    bigSeen = i == 0 ? bigSeen + 1 : 0;
    smallSeen = i == 1 ? smallSeen + 1 : 0;
    ASSERT_LE(bigSeen, 3);
    ASSERT_LE(smallSeen, 3);
    EXPECT_EQ(big, bigSeen);
    EXPECT_EQ(small, smallSeen);
  }
}

// With a limit of 2, two order 3 pieces fill the big run. The order 4 piece is then allowed but
// leaves the run at 2, so the limit still holds for the following draw. By then the plan is 5 and
// 0, and the limit gives way rather than leaving nothing to pick.
TEST_F(NextPieceTest, AnOrderFourPieceResetsNeitherRun) {
  maxBig = 2;
  UseTemplates({3, 4}, {2, 0});
  EXPECT_EQ(Next(), 0);
  EXPECT_EQ(Next(), 0);
  plan = {{0, 5}, {1, 1}};
  EXPECT_EQ(Next(), 1) << "after the big run only a piece that is not big is taken";
  EXPECT_EQ(big, 2);
  EXPECT_EQ(Next(), 0) << "no planned piece below order 3: any planned piece";
  EXPECT_EQ(big, 3);
}

// The single planned piece is taken first, which leaves the plan at zero and the big run at its
// limit of 1. Later picks go by weight, yet the run limit still narrows them.
TEST_F(NextPieceTest, UsedUpPlanPicksByWeightAmongTemplatesThatBreakTheRun) {
  maxBig = 1;
  UseTemplates({3, 2, 3}, {1, 0, 0});
  EXPECT_EQ(Next(), 0);
  for (int n = 0; n < 20; ++n) {
    // Read before the draw, since drawing updates the run.
    const bool bigRunFull = big >= 1;
    const int i = Next();
    if (bigRunFull) {
      EXPECT_EQ(i, 1) << "the only small template";
    }
  }
  EXPECT_EQ(plan, (PrefabCounts{{0, 0}, {1, 0}, {2, 0}})) << "the plan is untouched once used up";
}

// The chained path lowers the plan count even from 0, so counts can go negative. Template 0 still
// has 5 planned pieces when the chance drops to 0, so the ordinary path picks it.
TEST_F(NextPieceTest, ChainedEggGoalTakesAnEggTemplateEvenPastItsPlan) {
  UseTemplates({3, 3}, {5, 0}, {ObjectType::None, ObjectType::Egg});
  chained = ChainedGoal{ObjectType::Egg, ColorType::None, 101};
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(plan.Value(1), -1);
  chained = ChainedGoal{ObjectType::Egg, ColorType::None, 0};
  EXPECT_EQ(Next(), 0) << "a chance of 0 never takes the chained path";
}

// Order 4 pieces leave the big run at zero, so its limit does not disturb the tallies. The
// expected shares of 1800 are 600, 800 and 400. One standard deviation is about 20 picks, so a
// margin of 80 is wide enough for chance but too narrow to confuse the shares.
TEST_F(NextPieceTest, UsedUpPlanFavoursEarlyTemplatesAndAfterAContinueTheWantedEggs) {
  // A fresh draw for every template walked: 1/3, then 2/3 × 2/3, then the rest.
  UseTemplates({4, 4, 4}, {0, 0, 0}, {ObjectType::None, ObjectType::None, ObjectType::Egg});
  std::map<int, int> tally = Tally(1800);
  EXPECT_NEAR(tally[0], 600, 80);
  EXPECT_NEAR(tally[1], 800, 80);
  EXPECT_NEAR(tally[2], 400, 80);

  eggWanted = true;
  tally = Tally(1800);
  EXPECT_NEAR(tally[2], 400, 80) << "no continue taken: the goal bar is not looked at";
  continued = true;
  // Half the rolls (51 of 101) take an egg template; the others walk the templates.
  tally = Tally(1800);
  // The egg template also wins 2/9 of the 50 rolls that walk the templates: 51 + 11.1 of 101, or
  // about 1107 of 1800 picks.
  EXPECT_NEAR(tally[2], 1800 * (51.0 + 50.0 * 2 / 9) / 101, 80);
}

// Removing index 1 moves the candy template from 2 to 1, and the orders and the candy list have to
// follow, or they would point at the wrong template.
TEST(NextPieceRulesTest, DroppingAKindRenumbersTheTemplatesButKeepsTheLastPlainOnes) {
  std::vector<PrefabsData> templates = {Template(1, 1, ObjectType::None, 3),
                                        Template(1, 1, ObjectType::Egg, 2),
                                        Template(1, 1, ObjectType::Candy, 4)};
  PrefabCounts orders = {{0, 3}, {1, 2}, {2, 4}};
  std::vector<int> eggs = {1}, candies = {2};
  RemovePrefabFromPrefabPool(ObjectType::Egg, templates, orders, eggs, candies);
  ASSERT_EQ(templates.size(), 2u);
  EXPECT_EQ(templates[1].InsideObjectType, ObjectType::Candy);
  EXPECT_EQ(orders, (PrefabCounts{{0, 3}, {1, 4}}));
  EXPECT_TRUE(eggs.empty());
  EXPECT_EQ(candies, std::vector<int>{1});

  std::vector<PrefabsData> onlyEggs = {Template(1, 1, ObjectType::Egg)};
  RemovePrefabFromPrefabPool(ObjectType::Egg, onlyEggs, orders, eggs, candies);
  EXPECT_EQ(onlyEggs.size(), 1u) << "no plain template: nothing goes";
  EXPECT_EQ(orders, (PrefabCounts{{0, 3}, {1, 4}}));
}

}  // namespace
}  // namespace game
