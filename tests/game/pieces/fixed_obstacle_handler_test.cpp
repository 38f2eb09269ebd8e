/*
 * Places obstacles on the fixture's floor and checks what breaks them: layers that burst while
 * touching them, trigger contacts reported by hand, direct execution and a bomb. Where real
 * contacts matter, time is stepped first so that pieces can fall and settle. The executed flag is
 * read right after a burst, while deactivation is read only after more time has been stepped,
 * because it follows later.
 */
#include "game/pieces/fixed_obstacle_handler.h"

#include "engine/physics/box_collider_2d.h"
#include "game/pieces/bomb_object_handler.h"
#include "game/pieces/special_pieces.h"
#include "tests/game/layouts/obstacle_test_support.h"

#include <algorithm>

namespace game::pieces_test {
namespace {

// Matches by address, so an obstacle that has already gone inactive can still be found.
bool Listed(const CircleSlotManager* slots, const ObjectHandler* obstacle) {
  const auto& list = slots->LevelEditorObstacles;
  return std::find(list.begin(), list.end(), obstacle) != list.end();
}

TEST_F(ObstacleTest, ALayerBurstingOnTheObstacleBreaksItAndOneFarAwayDoesNot) {
  const struct {
    const char* where;
    float x;
    bool breaks;
  } cases[] = {{"lying on the ice", 0, true}, {"on the floor far away", 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    FixedObstacleHandler* ice = Place({At(ObjectType::Ice, 0)}).front();
    DefaultObjectHandler* layer = Drop(kOneRing, {c.x, 2}, {ColorType::Red})->GetAllHandlers()[0];
    // Gives the layer time to fall from height 2 and settle; bursting it in mid-air would test no
    // contact with the ice.
    StepSeconds(1.5);
    layer->Execute();
    EXPECT_EQ(ice->IsExecuted(), c.breaks);
    StepSeconds(1);
    EXPECT_EQ(ice->gameObject()->activeSelf(), !c.breaks);
  }
}

TEST_F(ObstacleTest, ALayerInsideThroughTwoCollidersCountsUntilBothHaveLeft) {
  const struct {
    int exits;
    bool breaks;
  } cases[] = {{0, true}, {1, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exits);
    FixedObstacleHandler* rock = Place({At(ObjectType::Rock, 0)}).front();
    // Held at (6, 6) without being released, so the contacts come from the calls below and not
    // from a fall.
    DefaultObjectHandler* layer = Spawn(kOneRing, {6, 6}, {ColorType::Blue})->GetAllHandlers()[0];
    // The child carries only a collider. With one exit the layer's own collider has left, and the
    // rock still breaks, so this one must count for the parent layer.
    GameObject* second = GameObject::Create("Second Collider", layer->gameObject());
    engine::Collider2D* colliders[] = {layer->Collider(),
                                       second->AddComponent<engine::BoxCollider2D>()};
    for (engine::Collider2D* collider : colliders) rock->OnTriggerEnter2D(collider);
    // There is one entry per collider, not per layer: the same layer is held twice, one exit
    // leaves one entry, and two exits leave none.
    EXPECT_EQ(rock->touchedObjectHandlers.size(), 2u);
    for (int i = 0; i < c.exits; ++i) rock->OnTriggerExit2D(colliders[i]);
    layer->Execute();
    EXPECT_EQ(rock->IsExecuted(), c.breaks);
  }
}

TEST_F(ObstacleTest, RocksAndBoxesLeaveTheObstacleListWhenTheyBreakAndIceStays) {
  const std::vector<FixedObstacleHandler*> placed =
      Place({At(ObjectType::Ice, -1.5f), At(ObjectType::Rock, 0), At(ObjectType::Box, 1.5f)});
  ASSERT_EQ(placed.size(), 3u);
  for (FixedObstacleHandler* obstacle : placed) {
    obstacle->ExecuteWithoutForce();
    obstacle->ExecuteWithoutForce();  // a second reach counts no second flight
  }
  EXPECT_EQ(ui->MovingToUICount, 3);
  // The obstacles go inactive some time after they execute, so the checks below need this step.
  StepSeconds(0.5);
  const struct {
    ObjectType kind;
    bool listed;
  } expected[] = {{ObjectType::Ice, true}, {ObjectType::Rock, false}, {ObjectType::Box, false}};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(ToString(expected[i].kind));
    EXPECT_EQ(placed[i]->ObjectType(), expected[i].kind);
    EXPECT_FALSE(placed[i]->gameObject()->activeSelf());
    EXPECT_EQ(Listed(slots, placed[i]), expected[i].listed);
  }
}

TEST_F(ObstacleTest, TheTriggerAreaIsTheKindsOwnOrASquareOfTheTriggerRadius) {
  LayoutObstacle square = At(ObjectType::Ice, 1.5f);
  square.isDefaultRadius = false;
  // Used as the full side of the square, not half of it: a radius of 2 gives a 2 by 2 area.
  square.triggerRadius = 2;
  const std::vector<FixedObstacleHandler*> placed = Place({At(ObjectType::Ice, -1.5f), square});
  const engine::Vector2 own = placed[0]->_triggerArea->size();
  EXPECT_FLOAT_EQ(own.x, 1);
  EXPECT_FLOAT_EQ(own.y, 0.93f);
  const engine::Vector2 set = placed[1]->_triggerArea->size();
  EXPECT_FLOAT_EQ(set.x, 2);
  EXPECT_FLOAT_EQ(set.y, 2);
}

TEST_F(ObstacleTest, TheBombLeavesIceAloneButALayerOnItBurstingFromTheBombBreaksIt) {
  const SpecialPieceTemplates specials =
      BuildSpecialPieceTemplates(root, *builder, Content().pieces().layerMaterial, 64);
  for (bool layerOnIce : {false, true}) {
    SCOPED_TRACE(layerOnIce ? "a layer on the ice" : "nothing on the ice");
    // Ice and rock stand equally far from the bomb's column at x = 0, so distance cannot explain
    // why one breaks and the other does not.
    const std::vector<FixedObstacleHandler*> placed =
        Place({At(ObjectType::Ice, -1.05f), At(ObjectType::Rock, 1.05f)});
    ExplodableMultiObjectHandler* piece =
        layerOnIce ? Drop(kOneRing, {-1.05f, 2}, {ColorType::Red}) : nullptr;
    StepSeconds(1.5);
    ExplodableMultiObjectHandler* bomb = CreateBombBall(*specials.bombBall, {0, 2.5f, 0});
    bomb->OnMouseButtonUp();
    ASSERT_EQ(placed.size(), 2u);
    ASSERT_TRUE(driver.RunUntil([bomb] { return !bomb->gameObject()->activeSelf(); }, 180));
    EXPECT_TRUE(placed[1]->IsExecuted()) << "the rock, in the blast";
    // The blast reaches the ice only by way of a layer: the bomb executes the layer, and that
    // layer's burst breaks the ice.
    EXPECT_EQ(placed[0]->IsExecuted(), layerOnIce);
    if (piece) {
      EXPECT_TRUE(piece->GetAllHandlers()[0]->IsExecuted());
    }
    StepSeconds(1);
  }
}

}  // namespace
}  // namespace game::pieces_test
