/*
 * Checks what a layout hands to the spawner on its first frame: every piece below its root at
 * either depth, but obstacles only from the child with the expected name. Both rounds share one
 * spawner, so each clears up after itself.
 */
#include "game/pieces/level_editor_handler.h"

#include "tests/game/layouts/obstacle_test_support.h"

namespace game::pieces_test {
namespace {

TEST_F(ObstacleTest, TheLayoutHandsEveryPieceAndTheObstaclesOf2DObstaclesToTheSpawner) {
  for (const char* holder : {"2DObstacles", "Obstacles"}) {
    SCOPED_TRACE(holder);
    slots->LevelEditorObstacles.clear();
    GameObject* layoutRoot = GameObject::Create("LevelObstacles");
    layoutRoot->AddComponent<LevelEditorHandler>();
    GameObject* group = GameObject::Create("Pieces", layoutRoot);
    std::vector<ExplodableMultiObjectHandler*> pieces;
    // One piece lies a level deeper than the other. The group was created first, so its piece
    // comes first in the hierarchy.
    for (GameObject* parent : {group, layoutRoot}) {
      ExplodableMultiObjectHandler* piece = Drop(kOneRing, {0, 3}, {ColorType::Red});
      piece->gameObject()->SetParent(parent);
      pieces.push_back(piece);
    }
    PlaceLayoutObstacles(*layoutRoot, {At(ObjectType::Ice, -1.5f), At(ObjectType::Box, 1.5f)},
                         templates);
    // The rename has to come before the first frame, when the handler looks for its obstacles.
    layoutRoot->Find(LevelEditorHandler::kObstaclesChild)->SetName(holder);
    driver.RunFrames(1);

    EXPECT_EQ(slots->LevelEditorExploadables, pieces) << "in hierarchy order";
    const bool named = std::string(holder) == LevelEditorHandler::kObstaclesChild;
    ASSERT_EQ(slots->LevelEditorObstacles.size(), named ? 2u : 0u);
    if (named) {
      EXPECT_EQ(slots->LevelEditorObstacles[0]->ObjectType(), ObjectType::Ice);
      EXPECT_EQ(slots->LevelEditorObstacles[1]->ObjectType(), ObjectType::Box);
    }
    GameObject::Destroy(layoutRoot);
    // Lets the destroyed layout go before the next round.
    StepSeconds(0.1);
  }
}

}  // namespace
}  // namespace game::pieces_test
