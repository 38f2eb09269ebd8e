/*
 * Checks which template the spawner picks next and how it plans the number of moves, without
 * building any pools. The tests fill the spawn plan and template data directly, and goals come
 * from icons on either the goal bar or the level layout. A pick is recognised by the plan entry
 * that changed after a spawn. Random picks are seeded, and the chances used are extreme enough to
 * settle the outcome.
 */
#include "game/play/circle_slot_manager.h"

#include "engine/core/random.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"
#include "game/core/grid_manager.h"
#include "game/core/level_manager.h"
#include "game/pieces/level_editor_handler.h"
#include "game/play/goal_image_handler.h"
#include "game/play/ui_controller.h"
#include "tests/game/pieces/piece_test_support.h"
#include "tests/game/play/prefab_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace game {
namespace {

using Plan = CircleSlotManager::SpawnPlan;
using play_test::Template;

class SpawnerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    // The spawner and the grid share one object; no pieces or physics are needed for choosing a
    // template.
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
    // A fixed seed makes each run draw the same numbers.
    engine::EngineContext::Current().random().Seed(7);
  }
  void SetChained(std::initializer_list<Icon> icons) {
    // Icons on the layout are the chained goals; those on the interface's goal bar are the
    // ordinary ones. The tests set them separately.
    levels->CurrentLevelEditorHandler->LevelGoalImageHandlers = MakeIcons(play, icons);
  }

  /// Templates of the given outermost orders, weight 1, with their plan counts.
  void UseTemplates(const std::vector<int>& orders, const std::vector<int>& plan,
             const std::vector<ObjectType>& inside = {}) {
    std::vector<PrefabsData> templates;
    for (size_t i = 0; i < orders.size(); ++i) {
      // The list of inside types may be shorter than the list of orders; templates beyond its end
      // get None.
      templates.push_back(
          Template(1, 1, i < inside.size() ? inside[i] : ObjectType::None, orders[i]));
      // The template's position is its key everywhere, so the plan, the order table and the egg
      // list must all use the same i.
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
    // The plan is copied first, since spawning changes it in place. The entry whose count differs
    // is the pick, and -1 means that no count moved.
    const Plan before = slots->prefabIndexSpawnCountDictionary;
    slots->SpawnNextCircle();
    for (const auto& [index, count] : before) {
      // Tests for any difference, not for a count above zero, because a pick can push a used-up
      // entry below zero.
      if (slots->prefabIndexSpawnCountDictionary.Value(index) != count) return index;
    }
    return -1;
  }

  engine::GameObject* play = nullptr;
  UIController* ui = nullptr;
  LevelManager* levels = nullptr;
};

// The plan allows five plain pieces and no egg. A chained egg goal with chance 101 still wins,
// taking the egg entry from 0 to -1; with chance 0 the plain entry is used, from 5 to 4.
TEST_F(SelectionTest, ChainedEggGoalTakesAnEggTemplateEvenPastItsPlan) {
  UseTemplates({3, 3}, {5, 0}, {ObjectType::None, ObjectType::Egg});
  SetChained({{ColorType::None, ObjectType::Egg, 2, 101}});
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary.Value(1), -1);
  SetChained({{ColorType::None, ObjectType::Egg, 2, 0}});
  EXPECT_EQ(Next(), 0) << "a chance of 0 never takes the chained path";
}

// Both counts are 0 from the start. While the goal bar still wants one egg, both templates stay;
// once that goal is at 0, the next spawn removes the egg template and its index.
TEST_F(SelectionTest, UsedUpPlanDropsEggTemplatesOnceNoEggIsWanted) {
  UseTemplates({3, 3}, {0, 0}, {ObjectType::None, ObjectType::Egg});
  ui->goalImageHandlers = MakeIcons(play, {{ColorType::None, ObjectType::Egg, 1}});
  slots->SpawnNextCircle();
  EXPECT_EQ(slots->MultiObjectPrefabDatas().size(), 2u);
  ui->goalImageHandlers[0]->currentValue = 0;
  slots->SpawnNextCircle();
  ASSERT_EQ(slots->MultiObjectPrefabDatas().size(), 1u);
  EXPECT_TRUE(slots->eggPrefabIndexList.empty());
}

TEST_F(SelectionTest, MoveCountReadsTheCurrentLevelAndItsLayoutsChainedGoals) {
  // Called directly instead of through UseTemplates, because the plan is to be calculated here,
  // not given.
  slots->SetLevelPrefabs({Template(1, 1), Template(1, 1, ObjectType::Egg)});
  levels->currentLevel.levelData.goals = {{ColorType::Red, ObjectType::Default, 4}};
  SetChained({{ColorType::None, ObjectType::Egg, 3}});
  EXPECT_EQ(slots->CalculateMoveCount(), 5) << "2 plain pieces and the chained goal's 3 eggs";
  // The calculation also writes the plan as a side effect: 2 for the plain template and 3 for the
  // egg one, adding up to the 5 returned.
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary, (Plan{{0, 2}, {1, 3}}));

  engine::GameObject::Destroy(levels);
  // Destruction takes effect with the next frame, so the shared instance is checked only after one
  // has run.
  driver.RunFrame();
  ASSERT_EQ(LevelManager::Instance, nullptr);
  EXPECT_EQ(slots->CalculateMoveCount(), 0) << "no level without a level manager";
}

}  // namespace
}  // namespace game
