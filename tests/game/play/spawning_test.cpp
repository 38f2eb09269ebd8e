/*
 * Spawns real pieces from a pool and follows them from the plan to the player's hand. The fixtures
 * create the pool and the slot manager's templates first, and the main one then calculates the
 * move count, which fills the plan and the budget that spawning draws on. Time is stepped to just
 * before and just after each stage, because a piece is placed, grows and only then becomes the
 * held one. The last test spawns many pieces to measure how often triangles are turned.
 */
#include "engine/core/random.h"
#include "engine/runtime/engine_context.h"
#include "game/play/circle_slot_manager.h"
#include "tests/game/pieces/piece_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::pieces_test {
namespace {

using C = ColorType;

class SpawningTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    // A fixed seed makes the random choices repeat from run to run.
    engine::EngineContext::Current().random().Seed(3);
    const std::vector<PrefabsData> templates = {Template(ObjectShape::Circle, 3, 2)};
    pooling->CreatePool(templates);
    slots->SetLevelPrefabs(templates);
    GameObject* point = GameObject::Create("SpawnPoint");
    point->transform().SetPosition({0, 8, 0});
    slots->SpawnPoint = &point->transform();
    level.levelData.goals = {{C::Red, ObjectType::Default, 4}};
    level.levelData.ColorCheckTopPercentage = 0;
    // This call is needed for more than its result: it sets the plan to 2 pieces and the red
    // budget to 4 layers. Four red layers at 2 layers a piece give 2 moves.
    ASSERT_EQ(slots->CalculateMoveCount(level, {}), 2);
  }

  Level level;
};

// Plan and budget are charged as soon as the piece is spawned, before it has grown in: one piece
// off the plan and both of its layers off the red budget, 4 - 2 = 2.
TEST_F(SpawningTest, FirstPieceComesFromThePlanAndIsHeldOnceGrownIn) {
  slots->SpawnNewCircle(level);
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary, (CircleSlotManager::SpawnPlan{{0, 1}}));
  EXPECT_EQ(slots->colorValueDictionary, (ColorValueDictionary{{C::Red, 2}}));
  StepSeconds(0.2);
  EXPECT_EQ(slots->GetCurrentObjectHandler(), nullptr) << "still growing";
  StepSeconds(0.1);
  ExplodableMultiObjectHandler* held = slots->GetCurrentObjectHandler();
  ASSERT_NE(held, nullptr);
  EXPECT_FLOAT_EQ(held->transform().localScale().x, 0.85f);
  EXPECT_FLOAT_EQ(held->transform().position().y, 8);
  // The aim borders take the held piece's width.
  const float width = held->GetOuterMostObjectHandler()->SizeX() * 0.85f;
  // The border moves in by half the scaled width, so the piece's edge and not its centre stops at
  // the wall.
  EXPECT_FLOAT_EQ(input->realBorderValue, input->borderValue - width / 2);
  EXPECT_TRUE(input->canMove);
  EXPECT_TRUE(input->isInteractionReady);
  // As a trigger the held piece overlaps others without pushing them.
  EXPECT_TRUE(held->GetAllPhysicsRelatedHandlers().front()->Collider()->isTrigger());
}

// The first piece has to be released and cleared as the current one before the next is requested.
// The next piece is placed between 0.3 and 0.4 s later and becomes the held one after a further
// wait.
TEST_F(SpawningTest, NextPieceIsPlacedAfterADropAndHeldAQuarterSecondLater) {
  slots->SpawnNewCircle(level);
  StepSeconds(0.3);
  ExplodableMultiObjectHandler* first = slots->GetCurrentObjectHandler();
  first->OnMouseButtonUp();
  slots->ResetCurrentCircle();
  slots->SpawnNewCircleWithDelay();
  StepSeconds(0.3);
  EXPECT_EQ(slots->NextObjectHandler(), nullptr);
  StepSeconds(0.1);
  ExplodableMultiObjectHandler* next = slots->NextObjectHandler();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
  EXPECT_EQ(slots->GetCurrentObjectHandler(), nullptr);
  EXPECT_EQ(next->prefabIndex, 0);
  // Both planned pieces are now spent, the second already when it was placed.
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary, (CircleSlotManager::SpawnPlan{{0, 0}}));
  StepSeconds(0.25);
  EXPECT_EQ(slots->GetCurrentObjectHandler(), next);
  // Being held does not make a piece active: the list contains the dropped piece but not the new
  // one.
  EXPECT_EQ(slots->activeExplodableMultiObjectHandlers,
            std::vector<ExplodableMultiObjectHandler*>{first});
}

// A first piece given by the level takes its colours from the level and costs nothing from the
// plan or the budget. It still counts as a big piece, so the run limit includes it.
TEST_F(SpawningTest, AuthoredFirstPieceKeepsPlanAndBudget) {
  level.FirstObject = Template(ObjectShape::Circle, 3, 2);
  level.FirstObjectLayerColors = {C::Green, C::Yellow};
  slots->SpawnNewCircle(level);
  StepSeconds(0.3);
  ExplodableMultiObjectHandler* held = slots->GetCurrentObjectHandler();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetAllHandlers()[0]->GetColor(), C::Green);
  EXPECT_EQ(held->GetAllHandlers()[1]->GetColor(), C::Yellow);
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary, (CircleSlotManager::SpawnPlan{{0, 2}}));
  EXPECT_EQ(slots->colorValueDictionary, (ColorValueDictionary{{C::Red, 4}}));
  EXPECT_EQ(slots->SelectedBigObjectCountConsecutively(), 1);
}

class TriangleSpawnTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    engine::EngineContext::Current().random().Seed(5);
    const std::vector<PrefabsData> templates = {Template(ObjectShape::Triangle, 3, 1),
                                                Template(ObjectShape::Circle, 3, 1)};
    pooling->CreatePool(templates);
    slots->SetLevelPrefabs(templates);
    // No move count is calculated here, so the outermost orders are set by hand. Both templates
    // have order 3.
    slots->prefabIndexOuterMostLayerOrderDictionary = {{0, 3}, {1, 3}};
  }
};

TEST_F(TriangleSpawnTest, OnlyTrianglesAreTurnedUpsideDownAboutOnceInThree) {
  int triangles = 0, reversed = 0;
  for (int n = 0; n < 300; ++n) {
    // Spawning directly skips the delay, so the piece can be examined at once.
    slots->SpawnNextCircle();
    ExplodableMultiObjectHandler* piece = slots->NextObjectHandler();
    ASSERT_NE(piece, nullptr);
    const bool triangle = piece->prefabIndex == 0;
    triangles += triangle;
    if (!triangle) {
      EXPECT_FALSE(piece->IsReverse());
    }
    if (piece->IsReverse()) {
      ++reversed;
      EXPECT_NEAR(piece->transform().localEulerAngles().z, 180, 0.01);
    }
    // Each piece goes back to the pool before the next spawn, so the run also shows that a reused
    // circle does not come out reversed.
    pooling->BackToPool(piece);
  }
  // The share is meaningful only with enough triangles. With 150 of them, about 50 should be
  // reversed, give or take 18.
  ASSERT_GT(triangles, 100);
  EXPECT_NEAR(reversed, triangles / 3, triangles / 8);
}

}  // namespace
}  // namespace game::pieces_test
