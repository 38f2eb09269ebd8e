#include "game/play/spawn_plan.h"

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "game/core/grid_manager.h"
#include "game/core/level_manager.h"
#include "game/pieces/level_editor_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/ui_controller.h"
#include "tests/game/pieces/piece_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using Plan = PrefabCounts;

PrefabsData Template(int layers, float weight, ObjectType inside = ObjectType::None,
                     int order = 3) {
  PrefabsData t;
  t.ObjectShape = ObjectShape::Circle;
  t.LayerCount = layers;
  t.OuterMostLayerOrder = order;
  t.InsideObjectType = inside;
  t.Possibility = weight;
  return t;
}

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
  int moves;
  std::vector<int> eggs;
  ChainedGoalCounts chained = {};
  std::vector<int> candies = {};
};

TEST(SpawnPlanTest, PlanBudgetAndMoveCount) {
  using C = ColorType;
  using O = ObjectType;
  const std::vector<ObjectData> mix = {Mix(C::Red, 30), Mix(C::Blue, 30), Mix(C::Green, 30)};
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
  plan = {{0, 0}, {1, -1}};
  GiveBack(plan, 0);
  EXPECT_EQ(plan, (Plan{{0, 0}, {1, -1}}));
}

class SpawnerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    slots = managers->AddComponent<CircleSlotManager>();
    grid = managers->AddComponent<GridManager>();
  }
  CircleSlotManager* slots = nullptr;
  GridManager* grid = nullptr;
};

using pieces_test::Icon;
using pieces_test::MakeIcons;

class SelectionTest : public SpawnerTest {
 protected:
  void SetUp() override {
    SpawnerTest::SetUp();
    // The spawner's neighbours as the selection reads them: goal bar, layout, continue state.
    play = engine::GameObject::Create("PlayLoop");
    ui = play->AddComponent<UIController>();
    levels = play->AddComponent<LevelManager>();
    levels->CurrentLevelEditorHandler =
        engine::GameObject::Create("Layout")->AddComponent<LevelEditorHandler>();
    engine::Random::Shared().Seed(7);
  }
  void SetChained(std::initializer_list<Icon> icons) {
    levels->CurrentLevelEditorHandler->LevelGoalImageHandlers = MakeIcons(play, icons);
  }

  /// Templates of the given outermost orders, weight 1, with their plan counts.
  void Setup(const std::vector<int>& orders, const std::vector<int>& plan,
             const std::vector<ObjectType>& inside = {}) {
    std::vector<PrefabsData> templates;
    for (size_t i = 0; i < orders.size(); ++i) {
      templates.push_back(
          Template(1, 1, i < inside.size() ? inside[i] : ObjectType::None, orders[i]));
      slots->prefabIndexSpawnCountDictionary[static_cast<int>(i)] = plan[i];
      slots->prefabIndexOuterMostLayerOrderDictionary[static_cast<int>(i)] = orders[i];
      if (i < inside.size() && inside[i] == ObjectType::Egg) {
        slots->eggPrefabIndexList.push_back(static_cast<int>(i));
      }
    }
    slots->SetLevelPrefabs(templates);
  }
  /// The template the next spawn takes (read off the plan; no pools exist here).
  int Next() {
    const Plan before = slots->prefabIndexSpawnCountDictionary;
    slots->SpawnNextCircle();
    for (const auto& [index, count] : before) {
      if (slots->prefabIndexSpawnCountDictionary.Value(index) != count) return index;
    }
    return -1;
  }

  engine::GameObject* play = nullptr;
  UIController* ui = nullptr;
  LevelManager* levels = nullptr;
};

TEST_F(SelectionTest, RunsOfBigAndSmallPiecesAreBroken) {
  Setup({3, 2}, {40, 40});
  int big = 0, small = 0;
  for (int n = 0; n < 60; ++n) {
    const int i = Next();
    ASSERT_GE(i, 0);
    big = i == 0 ? big + 1 : 0;
    small = i == 1 ? small + 1 : 0;
    ASSERT_LE(big, 3);
    ASSERT_LE(small, 3);
    EXPECT_EQ(slots->SelectedBigObjectCountConsecutively(), big);
    EXPECT_EQ(slots->SelectedSmallObjectCountConsecutively(), small);
  }
}

TEST_F(SelectionTest, AnOrderFourPieceResetsNeitherRun) {
  grid->MaximumBigObjectCountConsecutively = 2;
  Setup({3, 4}, {2, 0});
  EXPECT_EQ(Next(), 0);
  EXPECT_EQ(Next(), 0);
  slots->prefabIndexSpawnCountDictionary = {{0, 5}, {1, 1}};
  EXPECT_EQ(Next(), 1) << "after the big run only a piece that is not big is taken";
  EXPECT_EQ(slots->SelectedBigObjectCountConsecutively(), 2);
  EXPECT_EQ(Next(), 0) << "no planned piece below order 3: any planned piece";
  EXPECT_EQ(slots->SelectedBigObjectCountConsecutively(), 3);
}

TEST_F(SelectionTest, UsedUpPlanPicksByWeightAmongTemplatesThatBreakTheRun) {
  grid->MaximumBigObjectCountConsecutively = 1;
  Setup({3, 2, 3}, {1, 0, 0});
  EXPECT_EQ(Next(), 0);
  for (int n = 0; n < 20; ++n) {
    const bool bigRunFull = slots->SelectedBigObjectCountConsecutively() >= 1;
    slots->SpawnNextCircle();
    if (bigRunFull) {
      EXPECT_EQ(slots->SelectedSmallObjectCountConsecutively(), 1) << "the only small template";
    }
  }
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary, (Plan{{0, 0}, {1, 0}, {2, 0}}))
      << "the plan is untouched once used up";
}

TEST_F(SelectionTest, ChainedEggGoalTakesAnEggTemplateEvenPastItsPlan) {
  Setup({3, 3}, {5, 0}, {ObjectType::None, ObjectType::Egg});
  SetChained({{ColorType::None, ObjectType::Egg, 2, 101}});
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary.Value(1), -1);
  SetChained({{ColorType::None, ObjectType::Egg, 2, 0}});
  EXPECT_EQ(Next(), 0) << "a chance of 0 never takes the chained path";
}

TEST_F(SelectionTest, UsedUpPlanDropsEggTemplatesOnceNoEggIsWanted) {
  Setup({3, 3}, {0, 0}, {ObjectType::None, ObjectType::Egg});
  ui->goalImageHandlers = MakeIcons(play, {{ColorType::None, ObjectType::Egg, 1}});
  slots->SpawnNextCircle();
  EXPECT_EQ(slots->MultiObjectPrefabDatas().size(), 2u);
  ui->goalImageHandlers[0]->currentValue = 0;
  slots->SpawnNextCircle();
  ASSERT_EQ(slots->MultiObjectPrefabDatas().size(), 1u);
  EXPECT_TRUE(slots->eggPrefabIndexList.empty());
}

TEST_F(SelectionTest, MoveCountReadsTheCurrentLevelAndItsLayoutsChainedGoals) {
  slots->SetLevelPrefabs({Template(1, 1), Template(1, 1, ObjectType::Egg)});
  levels->currentLevel.levelData.goals = {{ColorType::Red, ObjectType::Default, 4}};
  SetChained({{ColorType::None, ObjectType::Egg, 3}});
  EXPECT_EQ(slots->CalculateMoveCount(), 5) << "2 plain pieces and the chained goal's 3 eggs";
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary, (Plan{{0, 2}, {1, 3}}));

  engine::GameObject::Destroy(levels);
  driver.RunFrame();
  ASSERT_EQ(LevelManager::Instance, nullptr);
  EXPECT_EQ(slots->CalculateMoveCount(), 0) << "no level without a level manager";
}

}  // namespace
}  // namespace game
