/*
 * Flies booster planes over real pieces in the piece world and checks how the pool, the target
 * marks and the bursts work together. A plane leaves the pool, is positioned, and gets SetTarget;
 * during the following frames it draws a part, marks it as a target, flies there and bursts it,
 * then draws again or goes back to the pool. The mark on a part keeps a second plane from flying
 * to the same one. The fixture listens to the executed event, so a test can ask about a layer
 * after its piece has gone.
 */
#include "game/boosters/plane_controller.h"

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/boosters/plane_template.h"
#include "game/pieces/new_event_manager.h"
#include "game/pieces/plane_object_handler.h"
#include "tests/game/pieces/piece_test_support.h"

#include <algorithm>
#include <set>

namespace game::pieces_test {
namespace {

const Vector3 kParking{0, -8, 0};

// The piece world with the plane template and its parking spot.
class PlaneTest : public PieceTest {
 protected:
  // The pool's templates, by index.
  static constexpr int kOneRing = 0;
  // Both constants index the list given to CreatePool in SetUp, so the order of the templates
  // there must match them.
  static constexpr int kTwoRings = 1;

  // The base SetUp comes first because pooling and root are used right after it. The parking spot
  // and the plane prefab must both be set before a test calls CreatePlanePool, which parks its
  // planes at that spot.
  void SetUp() override {
    PieceTest::SetUp();
    pooling->CreatePool({Template(ObjectShape::Circle, 3, 1), Template(ObjectShape::Circle, 3, 2)});
    GameObject* parking = GameObject::Create("Plane Spawn Point");
    parking->transform().SetPosition(kParking);
    pooling->_planeSpawnPoint = &parking->transform();
    pooling->_planeControllerPrefab = BuildPlaneTemplate(root);
    // The callback captures the fixture, so its id is kept and TearDown removes it; otherwise a
    // later test's burst would call into a destroyed object.
    executedId = NewEventManager::OnObjectExecuted().Add(
        [this](DefaultObjectHandler& layer) { executed.push_back(&layer); });
  }
  void TearDown() override {
    NewEventManager::OnObjectExecuted().Remove(executedId);
    PieceTest::TearDown();
  }

  /// A plane of the pool put at `at` and launched, as a wave launches it.
  PlaneController* Launch(Vector2 at) {
    // GetPlaneFromPool returns null when every plane is out, and the result is used unchecked
    // here, so a caller needs at least one idle plane. The position is set before SetTarget so
    // that the flight starts from `at`.
    PlaneController* plane = pooling->GetPlaneFromPool();
    plane->transform().SetPosition({at.x, at.y, 0});
    plane->SetTarget();
    return plane;
  }
  // An active game object is what marks a plane as in use; parked planes are inactive.
  std::vector<PlaneController*> Flying() const {
    std::vector<PlaneController*> flying;
    for (PlaneController* plane : pooling->_planeControllerPool) {
      if (plane->gameObject()->activeSelf()) flying.push_back(plane);
    }
    return flying;
  }
  /// Steps frame by frame for up to `seconds`, failing the test if two planes fly to one part.
  void FlyChecking(double seconds) {
    // Counts 60 frames to the second, so 0.1 gives 6 frames and 6 gives 360. The check runs after
    // every frame because a shared target could last for a single frame.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      driver.RunFrame();
      std::set<ObjectHandler*> targets;
      for (PlaneController* plane : Flying()) {
        ObjectHandler* target = plane->TargetObject();
        // A waiting plane has no target, and a part that has already burst can no longer be
        // competed for, so neither goes into the set.
        if (!target || target->IsExecuted()) continue;
        // The second member of the insert result is false when the set already holds the part,
        // which means an earlier plane in the list flies to it.
        EXPECT_TRUE(targets.insert(target).second) << "two planes share a target, frame " << frame;
      }
    }
  }
  // Compares addresses only and never reads through the recorded pointers.
  bool WasExecuted(const DefaultObjectHandler* layer) const {
    return std::find(executed.begin(), executed.end(), layer) != executed.end();
  }

  std::vector<DefaultObjectHandler*> executed;
  engine::Event<DefaultObjectHandler&>::Id executedId = 0;
};

TEST_F(PlaneTest, PoolParksItsPlanesAndHandsOutIdleOnesInOrder) {
  // A pool of three can be emptied with three calls. The wave's limit stays at 10 all the same, so
  // the field sets the pool's size and not the wave's.
  pooling->_explodablePlaneCount = 3;
  pooling->CreatePlanePool();
  EXPECT_EQ(pooling->ExplodablePlaneCount(), 10) << "a wave's size does not read the field";
  ASSERT_EQ(pooling->_planeControllerPool.size(), 3u);
  for (PlaneController* plane : pooling->_planeControllerPool) {
    EXPECT_FALSE(plane->gameObject()->activeSelf());
    EXPECT_EQ(plane->transform().parent()->gameObject()->name(), "Plane_Container");
    EXPECT_EQ(plane->transform().position(), kParking);
  }
  PlaneController* first = pooling->GetPlaneFromPool();
  EXPECT_EQ(first, pooling->_planeControllerPool[0]);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(pooling->GetPlaneFromPool(), pooling->_planeControllerPool[1]);
  EXPECT_EQ(pooling->GetPlaneFromPool(), pooling->_planeControllerPool[2]);
  EXPECT_EQ(pooling->GetPlaneFromPool(), nullptr) << "every plane flies";

  // The plane is moved, turned by 70 degrees and launched so that BackPlaneToPool has a position,
  // a rotation and a launched state to undo.
  first->transform().SetPosition({1, 2, 0});
  first->transform().SetLocalEulerAngles({0, 0, 70});
  first->SetTarget();
  pooling->BackPlaneToPool(first);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(first->IsLaunched());
  EXPECT_EQ(first->transform().position(), kParking);
  EXPECT_EQ(first->transform().rotation(), pooling->_planeControllerPrefab->transform().rotation());
  // The other two planes are still out, so the returned one is the only plane the pool can hand
  // over.
  EXPECT_EQ(pooling->GetPlaneFromPool(), first) << "back among the idle planes";
}

TEST_F(PlaneTest, PlanesNeverShareATargetAndBurstEveryPartTheyFlyTo) {
  pooling->CreatePlanePool();
  const std::vector<ExplodableMultiObjectHandler*> pieces = {
      Drop(kOneRing, {-1.4f, 0.6f}, {ColorType::Red}), Drop(kOneRing, {0, 0.6f}, {ColorType::Blue}),
      Drop(kOneRing, {1.4f, 0.6f}, {ColorType::Yellow})};
  StepSeconds(1);
  // Three planes for three parts, each drawing among all three pieces.
  for (float x : {-2.0f, 0.0f, 2.0f}) {
    // Six frames pass between launches, so each later plane draws while earlier ones are already
    // on their way.
    Launch({x, -3});
    FlyChecking(0.1);
  }
  FlyChecking(6);
  for (ExplodableMultiObjectHandler* piece : pieces) {
    for (DefaultObjectHandler* layer : piece->GetAllHandlers()) {
      EXPECT_TRUE(WasExecuted(layer)) << layer->name();
    }
  }
  EXPECT_TRUE(Flying().empty()) << "each plane is back once nothing is left";
}

// With a single piece on the floor both planes must draw it, which makes the clash certain rather
// than a matter of chance.
TEST_F(PlaneTest, PlaneThatDrawsATargetedPartWaitsAndTakesTheNextLayer) {
  pooling->CreatePlanePool();
  ExplodableMultiObjectHandler* piece =
      Drop(kTwoRings, {0, 0.6f}, {ColorType::Blue, ColorType::Red});
  StepSeconds(1);
  PlaneController* first = Launch({-2, -3});
  PlaneController* second = Launch({2, -3});
  // One frame lets both planes make their draw. The first launched gets the outer ring and marks
  // it; the second finds the mark and stays without a target.
  driver.RunFrame();
  EXPECT_EQ(first->TargetObject(), piece->GetAllHandlers()[0]);
  EXPECT_TRUE(piece->GetAllHandlers()[0]->IsTarget());
  EXPECT_EQ(second->TargetObject(), nullptr) << "its draw was the outer ring, already taken";
  ASSERT_TRUE(driver.RunUntil([&] { return piece->GetAllHandlers()[0]->IsExecuted(); }, 360));
  // The waiting plane needs another frame after the outer ring bursts, because it draws anew
  // during its update and only then finds the inner ring.
  driver.RunFrame();
  EXPECT_EQ(second->TargetObject(), piece->GetAllHandlers()[1]);
  FlyChecking(4);
  EXPECT_TRUE(WasExecuted(piece->GetAllHandlers()[1]));
  EXPECT_TRUE(Flying().empty());
}

// The blue pieces match the colour of the second goal, but that goal asks for eggs, so only the
// red goal for Default layers may steer the planes.
TEST_F(PlaneTest, AnOpenGoalsColourIsChosenFirst) {
  pooling->CreatePlanePool();
  ui->goalImageHandlers = MakeIcons(
      play, {{ColorType::Red, ObjectType::Default, 5}, {ColorType::Blue, ObjectType::Egg, 5}});
  ui->goalImageHandlers[0]->isCompleted = false;
  Drop(kOneRing, {-1.4f, 0.6f}, {ColorType::Blue});
  ExplodableMultiObjectHandler* red = Drop(kOneRing, {0, 0.6f}, {ColorType::Red});
  Drop(kOneRing, {1.4f, 0.6f}, {ColorType::Blue});
  StepSeconds(1);
  // Five draws in a row make luck unlikely: without the preference, red would come up each time
  // with a chance of (1/3)^5, or 1 in 243.
  for (int i = 0; i < 5; ++i) {
    PlaneController* plane = Launch({0, -3});
    driver.RunFrame();
    EXPECT_EQ(plane->TargetObject(), red->GetAllHandlers()[0]);
    // Not yet there: grounded again, the mark dropped, for the next draw.
    red->GetAllHandlers()[0]->SetIsTarget(false);
    pooling->BackPlaneToPool(plane);
  }
  ui->goalImageHandlers[0]->isCompleted = true;
  std::set<ObjectHandler*> drawn;
  // Forty even draws among three pieces miss a given piece with a chance of (2/3)^40, below one in
  // a million, so the set should end up holding all three.
  for (int i = 0; i < 40; ++i) {
    PlaneController* plane = Launch({0, -3});
    driver.RunFrame();
    drawn.insert(plane->TargetObject());
    plane->TargetObject()->SetIsTarget(false);
    pooling->BackPlaneToPool(plane);
  }
  EXPECT_EQ(drawn.size(), 3u) << "a completed goal leaves every piece to chance";
}

// No piece is dropped, so the first draw comes up empty and the plane is parked again within one
// frame instead of waiting.
TEST_F(PlaneTest, PlaneWithNothingToFlyToBurstsWhereItIs) {
  pooling->CreatePlanePool();
  PlaneController* plane = Launch({1, 1});
  driver.RunFrame();
  EXPECT_FALSE(plane->gameObject()->activeSelf());
  EXPECT_EQ(plane->transform().position(), kParking);
}

TEST_F(PlaneTest, BurstPlaneCarryingPieceLaunchesOnePlaneFromTheBurstSpot) {
  pooling->CreatePlanePool();
  // This second piece gives the launched plane somewhere to fly; with nothing left on the floor it
  // would go straight back to the pool.
  Drop(kOneRing, {2, 0.6f}, {ColorType::Red});
  // Spawn is used here instead of Drop so that the inner part can be attached before
  // OnMouseButtonUp is called.
  ExplodableMultiObjectHandler* carrier = Spawn(kOneRing, {-1.5f, 0.6f}, {ColorType::Blue});
  DefaultObjectHandler* layer = carrier->GetAllHandlers()[0];
  GameObject* inside = GameObject::Create("Plane Inside", carrier->gameObject());
  inside->SetTag("Ring");
  inside->transform().SetLocalPosition({0, 0, 0});
  inside->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  inside->AddComponent<engine::CircleCollider2D>()->SetRadius(0.15f);
  inside->AddComponent<engine::SpriteRenderer>();
  auto* part = inside->AddComponent<PlaneObjectHandler>();
  part->Init();
  // Ties the part to the layer, so that executing the layer bursts the part too, and that burst
  // launches the plane.
  layer->AddExplodeTogetherElement(part);
  EXPECT_EQ(part->ObjectType(), ObjectType::Plane);
  carrier->OnMouseButtonUp();
  StepSeconds(1);

  // The spot is read before Execute, because the burst empties the carrier and sends it back to
  // its pool.
  const Vector3 spot = part->transform().position();
  layer->Execute();
  ASSERT_TRUE(driver.RunUntil([&] { return !Flying().empty(); }, 60));
  ASSERT_EQ(Flying().size(), 1u);
  EXPECT_TRUE(Flying()[0]->IsLaunched());
  EXPECT_NEAR((Flying()[0]->transform().position() - spot).Magnitude(), 0, 0.05f);
  EXPECT_FALSE(carrier->gameObject()->activeSelf()) << "emptied, back in its pool";
}

}  // namespace
}  // namespace game::pieces_test
