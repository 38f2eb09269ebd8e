/*
 * Checks the wooden plates that shield a layer: how they are placed, how hits use them up and how
 * they come back with a pooled piece. Each hit goes through the layer's Execute, which takes one
 * plate if there is one and bursts the layer only when none is left. The fixture counts executed
 * events, so a broken plate can be told from a burst layer. The later checks follow a piece back
 * into its pool, where its plates must be whole and in their original order again.
 */
#include "game/pieces/wood_object_handler.h"

#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/pieces/new_event_manager.h"
#include "game/pieces/wood_part_object_handler.h"
#include "tests/game/pieces/piece_test_support.h"

namespace game::pieces_test {
namespace {

// These indexes follow the order of the templates passed to CreatePool below and have to change
// with it.
constexpr int kTriangleTwoPlates = 0;
constexpr int kCircleOnePlate = 1;

class PlateTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    pooling->CreatePool(
        {Template(ObjectShape::Triangle, 3, 2, ObjectType::None, ObstacleType::Wood2),
         Template(ObjectShape::Circle, 2, 1, ObjectType::None, ObstacleType::Wood1)});
    // Only the number of events matters here, so the layer passed in is ignored.
    id = NewEventManager::OnObjectExecuted().Add([this](DefaultObjectHandler&) { ++executed; });
  }
  void TearDown() override {
    NewEventManager::OnObjectExecuted().Remove(id);
    PieceTest::TearDown();
  }
  int executed = 0;
  engine::Event<DefaultObjectHandler&>::Id id = 0;
};

TEST_F(PlateTest, PlatesSitOnTheirSpawnPointsScaledToTheLayer) {
  struct Case {
    int index;
    // Listed in the order of the layer's spawn points, since entry i is compared with both plate i
    // and spawn point i.
    std::vector<WoodType> types;
  } cases[] = {{kTriangleTwoPlates, {WoodType::TriangleSmallWood, WoodType::TriangleBigWood}},
               {kCircleOnePlate, {WoodType::CircleWood}}};
  for (const Case& c : cases) {
    ExplodableMultiObjectHandler* piece =
        Spawn(c.index, {0, 3}, {ColorType::Green, ColorType::Red});
    DefaultObjectHandler* outer = piece->GetOuterMostDefaultObjectHandler();
    ASSERT_EQ(outer->GetObstacles().size(), c.types.size());
    // Equal lists mean that the inner layer has no plates and that the piece keeps the same order
    // as its outer layer.
    EXPECT_EQ(piece->GetAllObstacleHandlers(), outer->GetObstacles());
    for (size_t i = 0; i < c.types.size(); ++i) {
      WoodObjectHandler* plate = outer->GetObstacles()[i];
      EXPECT_EQ(plate->WoodType(), c.types[i]);
      EXPECT_EQ(&plate->transform().parent()->gameObject()->transform(), outer->woodSpawnPoints[i]);
      // The scale follows the layer's width: a layer 2 wide would give its plates a scale of 0.36.
      EXPECT_FLOAT_EQ(plate->transform().localScale().x, 0.18f * outer->SizeX());
      // Green is the first colour given to Spawn, the outer layer's, so plates match the layer
      // they cover.
      EXPECT_EQ(plate->GetColor(), ColorType::Green);
    }
    EXPECT_EQ(outer->SpriteRenderer()->sprite,
              sprites->GetWoodSprite(ColorType::Green, outer->ObjectShape()))
        << "a layer with plates shows its wood look";
    EXPECT_EQ(piece->GetAllHandlers()[0]->Rigidbody()->mass(), 1);
  }
}

// Two plates and one layer take three Execute calls. The second half bursts the inner ring as well
// and inspects the piece once it is pooled.
TEST_F(PlateTest, EachHitBreaksOnePlateBeforeTheLayerBursts) {
  ExplodableMultiObjectHandler* piece =
      Drop(kTriangleTwoPlates, {0, 6}, {ColorType::Green, ColorType::Red});
  StepSeconds(0.2);
  DefaultObjectHandler* outer = piece->GetAllHandlers()[0];
  DefaultObjectHandler* inner = piece->GetAllHandlers()[1];
  // Both pointers are saved now, because a broken plate leaves the layer's list and could not be
  // reached through it later.
  WoodObjectHandler* first = outer->GetObstacles()[0];
  WoodObjectHandler* second = outer->GetObstacles()[1];

  outer->Execute();
  EXPECT_EQ(outer->GetObstacles(), std::vector<WoodObjectHandler*>{second});
  EXPECT_FALSE(outer->IsExecuted());
  EXPECT_EQ(executed, 0);
  EXPECT_EQ(ui->MovingToUICount, 0) << "a plate sends nothing to the goals";
  EXPECT_FLOAT_EQ(inner->Rigidbody()->mass(), 1.0f / 15) << "a plate shifts no weight";
  EXPECT_EQ(first->woodPart1->transform().parent(), nullptr) << "its halves fly off";
  EXPECT_NE(first->woodPart1->GetComponent<engine::Rigidbody2D>(), nullptr);
  EXPECT_TRUE(first->woodPart2->SpriteRenderer()->enabled());
  // The push shows in the body's velocity only after the simulation has run.
  driver.RunFrames(2);
  EXPECT_GT(outer->Rigidbody()->velocity().y, 5) << "the piece is pushed up";

  outer->Execute();
  EXPECT_TRUE(outer->GetObstacles().empty());
  EXPECT_FALSE(outer->IsExecuted());
  // With the list empty, this third hit reaches the layer itself and raises the one and only event
  // so far.
  outer->Execute();
  EXPECT_TRUE(outer->IsExecuted());
  EXPECT_EQ(executed, 1);
  StepSeconds(0.5);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_TRUE(piece->gameObject()->activeSelf()) << "plates do not count for emptiness";

  // The last ring bursts: the piece goes back with both plates on their own spawn points.
  inner->Execute();
  StepSeconds(2.5);
  ASSERT_FALSE(piece->gameObject()->activeSelf());
  // The plates broke one after the other, yet the list is back in its first order, so a reused
  // piece loses them in the same sequence.
  EXPECT_EQ(outer->GetObstacles(), (std::vector<WoodObjectHandler*>{first, second}));
  EXPECT_EQ(piece->GetAllObstacleHandlers().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    WoodObjectHandler* plate = outer->GetObstacles()[i];
    EXPECT_EQ(&plate->transform().parent()->gameObject()->transform(), outer->woodSpawnPoints[i]);
    EXPECT_FLOAT_EQ(plate->transform().localScale().x, 0.18f * outer->SizeX());
    // A broken half was detached and given a body of its own. Both changes must be undone, or the
    // next break would start with halves that are loose or already falling.
    EXPECT_EQ(plate->woodPart1->transform().parent(), &plate->transform());
    EXPECT_EQ(plate->woodPart1->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_FALSE(plate->woodPart1->SpriteRenderer()->enabled());
    EXPECT_TRUE(plate->_completeSpriteRenderer->gameObject()->activeSelf());
  }
}

// The piece sits at y 4, above the marker at 1, and is cleared with both plates whole. Plates that
// never broke must not be added to the lists again on the way back.
TEST_F(PlateTest, ContinueWithUnbrokenPlatesReturnsEachPlateOnce) {
  SetExplosionMarker(1);
  slots->colorValueDictionary = {{ColorType::Red, 1}, {ColorType::Green, 1}};
  ExplodableMultiObjectHandler* piece =
      Spawn(kTriangleTwoPlates, {0, 4}, {ColorType::Green, ColorType::Red});
  // No time is stepped before the next check, so the piece has to be back in its pool when this
  // call returns.
  piece->CheckExplodeToContinue();
  ASSERT_FALSE(piece->gameObject()->activeSelf());
  DefaultObjectHandler* outer = piece->GetAllHandlers()[0];
  EXPECT_EQ(outer->GetObstacles().size(), 2u);
  EXPECT_EQ(piece->GetAllObstacleHandlers().size(), 2u);
  // Each colour rises from 1 to 2, one for each of the two layers; the green plates add nothing.
  EXPECT_EQ(slots->colorValueDictionary,
            (ColorValueDictionary{{ColorType::Red, 2}, {ColorType::Green, 2}}));
}

}  // namespace
}  // namespace game::pieces_test
