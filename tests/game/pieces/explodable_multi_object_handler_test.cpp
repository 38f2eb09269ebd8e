/*
 * Takes pieces made of nested layers, some with an egg inside, through their life: held, released,
 * touching others, bursting layer by layer and going back to the pool. Spawn leaves a piece held
 * until OnMouseButtonUp, while Drop gives one that is already released. Contacts, forces and
 * shrinking need time, so tests step the simulation between an action and its check. Results are
 * read from the parts themselves and from shared state: the executed layers, the slots' active
 * pieces and plans, the input's overlap list and the count of parts moving to the UI.
 */
#include "game/pieces/explodable_multi_object_handler.h"

#include "engine/physics/rigidbody_2d.h"
#include "game/pieces/new_event_manager.h"
#include "game/play/limit_line.h"
#include "tests/game/pieces/piece_test_support.h"

#include <algorithm>

namespace game::pieces_test {
namespace {

class CompositePieceTest : public PieceTest {
 protected:
  // The pool's templates, by index.
  static constexpr int kOneRing = 0;   // a single big circle ring
  static constexpr int kTwoRings = 1;  // two circle rings
  static constexpr int kEggPiece = 2;  // three circle rings and an egg

  void SetUp() override {
    PieceTest::SetUp();
    // The order must match the indices above, because tests ask for a template by its index.
    pooling->CreatePool({Template(ObjectShape::Circle, 3, 1), Template(ObjectShape::Circle, 3, 2),
                         Template(ObjectShape::Circle, 3, 3, ObjectType::Egg)});
    executedId = NewEventManager::OnObjectExecuted().Add(
        [this](DefaultObjectHandler& layer) { executed.push_back(&layer); });
  }
  void TearDown() override {
    // The event is not owned by the fixture and its handler holds this fixture's pointer, so it
    // has to go before the fixture does. Removing it first also keeps the base teardown from
    // recording anything.
    NewEventManager::OnObjectExecuted().Remove(executedId);
    PieceTest::TearDown();
  }

  std::vector<DefaultObjectHandler*> executed;
  engine::Event<DefaultObjectHandler&>::Id executedId = 0;
};

// The two colours are those of the outer rings, which are the ones that can meet. The lower
// piece's inner ring is red in each case.
struct BurstCase {
  const char* name;
  ColorType lower, upperOuter;
  int upperTemplate;
  GameStates state;
  bool bursts;
};

TEST_F(CompositePieceTest, DropOnePieceOntoAnotherFollowsTheBurstRule) {
  const BurstCase cases[] = {
      {"same colour bursts both", ColorType::Red, ColorType::Red, kOneRing, GameStates::Start,
       true},
      {"different colours burst nothing", ColorType::Red, ColorType::Blue, kOneRing,
       GameStates::Start, false},
      {"a finished level bursts nothing", ColorType::Red, ColorType::Red, kOneRing,
       GameStates::Finish, false},
      // The lower piece's inner ring is red, but only its blue outer ring can be touched.
      {"an inner layer is out of reach", ColorType::Blue, ColorType::Red, kTwoRings,
       GameStates::Start, false},
  };
  // Each case gets its own column, at -8, -4, 0 and 4, so pieces of different cases do not meet.
  float x = -8;
  for (const BurstCase& c : cases) {
    SCOPED_TRACE(c.name);
    executed.clear();
    // Set before the pieces drop, because the burst rule depends on the state when they touch.
    levelState->currentGameState = c.state;
    ExplodableMultiObjectHandler* lower = Drop(kTwoRings, {x, 0.6f}, {c.lower, ColorType::Red});
    StepSeconds(1);
    ExplodableMultiObjectHandler* upper = Drop(c.upperTemplate, {x, 2.5f}, {c.upperOuter});
    StepSeconds(1);
    DefaultObjectHandler* lowerOuter = lower->GetAllHandlers()[0];
    DefaultObjectHandler* upperLayer = upper->GetAllHandlers()[0];
    const std::vector<DefaultObjectHandler*> both = {lowerOuter, upperLayer};
    EXPECT_EQ(executed.size(), c.bursts ? 2u : 0u);
    if (c.bursts) {
      // Which of the two rings bursts first is left open, so the order is not compared.
      EXPECT_TRUE(std::is_permutation(executed.begin(), executed.end(), both.begin()));
      EXPECT_FALSE(upper->gameObject()->activeSelf()) << "emptied, back in its pool";
    } else {
      EXPECT_FALSE(upperLayer->IsInitalDrop) << "any contact outside the own piece ends the drop";
      EXPECT_FALSE(lowerOuter->IsExecuted());
      EXPECT_TRUE(lower->GetAllHandlers()[1]->IsInitalDrop) << "it touched only its own piece";
    }
    // This holds in the first case too, where the inner ring has the matching colour: one contact
    // spends the two rings that touched and does not run on into the next layer.
    EXPECT_FALSE(lower->GetAllHandlers()[1]->IsExecuted());
    // Off the board, so that a later case's rules do not reach this case's pieces.
    lower->gameObject()->SetActive(false);
    upper->gameObject()->SetActive(false);
    x += 4;
  }
}

TEST_F(CompositePieceTest, RainbowLayerTakesTheColourItTouchesAndBursts) {
  Drop(kOneRing, {0, 0.6f}, {ColorType::Green});
  StepSeconds(1);
  ExplodableMultiObjectHandler* ball = Spawn(kOneRing, {0, 2.5f}, {ColorType::None});
  DefaultObjectHandler* layer = ball->GetAllHandlers()[0];
  // Changed while the piece is still held, so that its first contact already happens as a rainbow.
  // It was spawned with no colour of its own, and the green checked below can come only from the
  // ring it lands on.
  layer->SetObjectType(ObjectType::Rainbow);
  ball->OnMouseButtonUp();
  StepSeconds(0.8);
  EXPECT_EQ(layer->GetColor(), ColorType::Green);
  EXPECT_NE(std::find(executed.begin(), executed.end(), layer), executed.end());
}

TEST_F(CompositePieceTest, HeldPieceIsStaticTriggerAndReleasedPieceFalls) {
  ExplodableMultiObjectHandler* piece =
      Spawn(kEggPiece, {0, 5}, {ColorType::Red, ColorType::Blue, ColorType::Green});
  const auto parts = piece->GetAllPhysicsRelatedHandlers();
  ASSERT_EQ(parts.size(), 4u);
  // While held, static bodies keep the piece in place and triggers let it overlap others without
  // pushing them. The release must undo both on each part, or the piece would hang in the air or
  // fall through the board.
  for (PhysicsRelatedObjectHandler* part : parts) {
    EXPECT_EQ(part->Rigidbody()->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_TRUE(part->Collider()->isTrigger());
  }
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(parts[0]->transform().position().y, 5) << "a held piece does not fall";

  piece->OnMouseButtonUp();
  ASSERT_EQ(slots->activeExplodableMultiObjectHandlers.size(), 1u);
  // The outermost layer carries the weight; the two inner rings and the egg get a fifteenth each.
  const float masses[] = {1, 1.0f / 15, 1.0f / 15, 1.0f / 15};
  for (size_t i = 0; i < parts.size(); ++i) {
    engine::Rigidbody2D* body = parts[i]->Rigidbody();
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(body->collisionDetectionMode(), engine::CollisionDetectionMode2D::Continuous);
    EXPECT_FLOAT_EQ(body->gravityScale(), 1);
    EXPECT_FLOAT_EQ(body->drag(), 0.1f);
    EXPECT_FLOAT_EQ(body->mass(), masses[i]);
    EXPECT_FALSE(parts[i]->Collider()->isTrigger());
  }
  StepSeconds(0.2);
  EXPECT_LT(parts[0]->transform().position().y, 5);
}

TEST_F(CompositePieceTest, HeldPieceOverlappingTwoRingsIsListedTwice) {
  ExplodableMultiObjectHandler* left = Drop(kOneRing, {-0.6f, 0.6f}, {ColorType::Red});
  Drop(kOneRing, {0.6f, 0.6f}, {ColorType::Blue});
  StepSeconds(1);
  // Read from a settled ring, so that the held ring hangs at the same height, midway between the
  // two, and crosses both.
  const float restY = left->GetAllHandlers()[0]->transform().position().y;
  ExplodableMultiObjectHandler* held = Spawn(kOneRing, {0, restY}, {ColorType::Green});
  StepSeconds(0.1);
  ASSERT_EQ(input->BreaksPhysicsList.size(), 2u) << "its ring crosses both rings below it";
  // The list has one entry per overlap and not per piece, so the same held piece stands in it
  // twice. Both entries must be taken out again when it moves away.
  EXPECT_EQ(input->BreaksPhysicsList[0], input->BreaksPhysicsList[1]);
  held->transform().SetPosition({5, 5, 0});
  StepSeconds(0.1);
  EXPECT_TRUE(input->BreaksPhysicsList.empty());
}

TEST_F(CompositePieceTest, RingsInsideAReleasedPieceAreOutOfReachUntilTheirOuterRingBursts) {
  ExplodableMultiObjectHandler* lower =
      Drop(kTwoRings, {0, 0.6f}, {ColorType::Red, ColorType::Blue});
  StepSeconds(1);
  const Vector3 centre = lower->GetAllHandlers()[0]->transform().position();
  ExplodableMultiObjectHandler* held = Spawn(kOneRing, {centre.x, centre.y}, {ColorType::Green});
  StepSeconds(0.1);
  EXPECT_EQ(input->BreaksPhysicsList.size(), 1u) << "the outer ring only";
  // Moved off and stepped, so that the entry counted at the end comes from a new overlap and is
  // not left over from this one.
  held->transform().SetPosition({5, 5, 0});
  StepSeconds(0.1);

  lower->GetAllHandlers()[0]->Execute();
  StepSeconds(1);
  // The position is read again because the inner ring has moved since the burst of its outer ring.
  held->transform().SetPosition(lower->GetAllHandlers()[1]->transform().position());
  StepSeconds(0.1);
  EXPECT_EQ(input->BreaksPhysicsList.size(), 1u) << "the inner ring is the outside now";
}

TEST_F(CompositePieceTest, RedLineHearsOfAPartOnlyOnceItsFirstDropHasEnded) {
  auto* redLine = GameObject::Create("RedLine")->AddComponent<LimitLine>();
  GameObject* countdown = GameObject::Create("Countdown", redLine->gameObject());
  countdown->SetActive(false);
  redLine->_countdownObject = &countdown->transform();
  ExplodableMultiObjectHandler* piece = Drop(kOneRing, {0, 2}, {ColorType::Red});
  DefaultObjectHandler* ring = piece->GetAllHandlers()[0];
  // Called by hand this once. The ring is in its first drop, so it is not listed yet; it enters
  // the list later, when its landing ends the drop.
  redLine->OnEnter(*ring);  // the area's trigger while the piece still falls
  EXPECT_TRUE(redLine->_overLimitExplodables.empty());
  StepSeconds(1);
  ASSERT_FALSE(ring->IsInitalDrop);
  EXPECT_EQ(redLine->_overLimitExplodables, std::vector<PhysicsRelatedObjectHandler*>{ring});
  EXPECT_TRUE(redLine->IsCountdownActive());
  // Bursting must take the ring out of the list and clear its link to the line. As it was the sole
  // entry, the countdown stops as well.
  ring->ExecuteWithoutForce();
  EXPECT_TRUE(redLine->_overLimitExplodables.empty()) << "a burst part leaves the area";
  EXPECT_FALSE(redLine->IsCountdownActive());
  EXPECT_EQ(ring->TriggeredRedLine(), nullptr);
}

TEST_F(CompositePieceTest, ReleasedPieceMovesAsOneUntilALayerBurstsAndLetsGo) {
  ExplodableMultiObjectHandler* piece =
      Drop(kEggPiece, {0, 3}, {ColorType::Red, ColorType::Blue, ColorType::Green});
  StepSeconds(2);  // fallen, bounced and settled on the floor
  const auto parts = piece->GetAllPhysicsRelatedHandlers();
  ASSERT_GE(parts.size(), 3u);
  const Vector3 centre = parts[0]->transform().position();
  for (size_t i = 1; i < parts.size(); ++i) {
    // The parts share one centre, and after the fall and the bounces none may have drifted by more
    // than 0.02. They also must not touch each other, since a contact inside the piece would push
    // its layers apart.
    EXPECT_NEAR((parts[i]->transform().position() - centre).Magnitude(), 0, 0.02f) << "part " << i;
    for (size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(parts[i]->Collider()->IsTouching(parts[j]->Collider())) << i << " and " << j;
    }
  }
  // The outer ring held the others in place. Its burst frees the next ring, which then leads the
  // parts still inside it.
  parts[0]->Execute();
  StepSeconds(0.5);
  EXPECT_GT(parts[1]->transform().position().y, centre.y + 0.5f) << "pushed up without the outer";
  EXPECT_NEAR((parts[2]->transform().position() - parts[1]->transform().position()).Magnitude(), 0,
              0.02f)
      << "the next layer carries the ones inside it";
}

TEST_F(CompositePieceTest, OuterBurstShiftsTheWeightAndPushesTheRestUp) {
  ExplodableMultiObjectHandler* piece =
      Drop(kEggPiece, {0, 6}, {ColorType::Red, ColorType::Blue, ColorType::Green});
  StepSeconds(0.3);
  const auto parts = piece->GetAllPhysicsRelatedHandlers();
  parts[0]->Execute();
  // The next layer takes over the full weight of 1, while the parts inside it stay at a fifteenth.
  EXPECT_FLOAT_EQ(parts[1]->Rigidbody()->mass(), 1);
  EXPECT_FLOAT_EQ(parts[2]->Rigidbody()->mass(), 1.0f / 15);
  EXPECT_FLOAT_EQ(parts[3]->Rigidbody()->mass(), 1.0f / 15);
  EXPECT_EQ(parts[0]->Rigidbody()->bodyType(), engine::RigidbodyType2D::Static);
  // The piece had been falling for 0.3 seconds, so a speed of zero shows that the burst stops the
  // fall first. The upward push shows only after a physics step, which is why the speed is checked
  // again below.
  for (size_t i = 1; i < parts.size(); ++i) EXPECT_FLOAT_EQ(parts[i]->Rigidbody()->velocity().y, 0);
  EXPECT_EQ(ui->MovingToUICount, 1);
  driver.RunFrames(2);  // at least one physics step
  const float vy = parts[1]->Rigidbody()->velocity().y;
  EXPECT_GT(vy, 5) << "850 N per kg over one step";
  // The parts inside must rise as fast as the layer that carries them, or the piece would come
  // apart on the way up.
  for (size_t i = 2; i < parts.size(); ++i) {
    EXPECT_NEAR(parts[i]->Rigidbody()->velocity().y, vy, 0.05f) << "part " << i;
  }
}

TEST_F(CompositePieceTest, PieceReturnsToItsPoolOnceWhenItsLastPartsBurstTogether) {
  const size_t idle = pooling->GetPoolByIndex(kTwoRings)->Pool.size();
  ExplodableMultiObjectHandler* piece = Drop(kTwoRings, {0, 4}, {ColorType::Red, ColorType::Blue});
  piece->GetAllHandlers()[1]->Execute();
  StepSeconds(0.1);
  piece->GetAllHandlers()[0]->Execute();
  // The inner ring started 0.1 seconds earlier and the outer one is now 0.25 seconds into its
  // burst. The piece may return only when the last part is done, which is the case by 0.45
  // seconds.
  StepSeconds(0.25);
  EXPECT_TRUE(piece->gameObject()->activeSelf()) << "the outer ring is still shrinking";
  StepSeconds(0.2);
  EXPECT_FALSE(piece->gameObject()->activeSelf());
  // The same size as at the start proves a single return; a second one would put the piece into
  // the pool twice and hand it out to two owners.
  EXPECT_EQ(pooling->GetPoolByIndex(kTwoRings)->Pool.size(), idle);
  EXPECT_TRUE(slots->activeExplodableMultiObjectHandlers.empty());

  // The innermost ring takes its egg along: two parts complete in the same frame.
  const size_t eggIdle = pooling->GetPoolByIndex(kEggPiece)->Pool.size();
  ExplodableMultiObjectHandler* egg =
      Drop(kEggPiece, {3, 4}, {ColorType::Red, ColorType::Blue, ColorType::Green});
  for (DefaultObjectHandler* layer : egg->GetAllHandlers()) layer->Execute();
  StepSeconds(0.5);
  EXPECT_FALSE(egg->gameObject()->activeSelf());
  EXPECT_EQ(pooling->GetPoolByIndex(kEggPiece)->Pool.size(), eggIdle);
  // Two rings of the first piece, then three rings and the egg of the second.
  EXPECT_EQ(ui->MovingToUICount, 2 + 4);

  // Back in the pool every part is reset: static, in place, ready for the next spawn.
  ExplodableMultiObjectHandler* again = pooling->GetMultiObjectHandler(kEggPiece);
  // Getting the same piece back matters here, because the checks below then look at the very parts
  // that burst.
  EXPECT_EQ(again, egg) << "last in, first out";
  for (PhysicsRelatedObjectHandler* part : again->GetAllPhysicsRelatedHandlers()) {
    EXPECT_TRUE(part->IsReset());
    EXPECT_FALSE(part->IsExecuted());
    EXPECT_TRUE(part->IsInitalDrop);
    EXPECT_EQ(part->Rigidbody()->bodyType(), engine::RigidbodyType2D::Static);
    // Bursting shrinks a part, so its starting scale has to be restored before the next spawn.
    EXPECT_EQ(part->transform().localScale().x, part->StartLocalScale().x);
  }
  // Activating the piece ends the reset state of its parts, so they count as in use again.
  again->gameObject()->SetActive(true);
  for (ObjectHandler* part : again->GetAllInsideHandlers()) EXPECT_FALSE(part->IsReset());
}

TEST_F(CompositePieceTest, AnEggBurstsOnlyWithItsInnermostLayer) {
  ExplodableMultiObjectHandler* piece =
      Drop(kEggPiece, {0, 1}, {ColorType::Red, ColorType::Blue, ColorType::Green});
  const auto& layers = piece->GetAllHandlers();
  ObjectHandler* egg = piece->GetAllInsideHandlers().back();
  ASSERT_EQ(egg->ObjectType(), ObjectType::Egg);
  // This way of bursting leaves out the push and the weight shift, so the last ring keeps a
  // fifteenth although it is now the outermost. The parts still move to the UI: two rings here,
  // then the last ring and the egg, make 4.
  layers[0]->ExecuteWithoutForce();
  layers[1]->ExecuteWithoutForce();
  StepSeconds(1);
  EXPECT_FALSE(egg->IsExecuted());
  EXPECT_FLOAT_EQ(layers[2]->Rigidbody()->mass(), 1.0f / 15) << "no weight shift without force";
  layers[2]->Execute();
  EXPECT_TRUE(egg->IsExecuted());
  EXPECT_EQ(ui->MovingToUICount, 4);
}

TEST_F(CompositePieceTest, ContinueClearsOnlyPiecesWhoseTopLayerIsAboveTheMarker) {
  SetExplosionMarker(3);
  // Exactly at the marker's height, which does not count as above it. Both pieces stay held, so
  // their heights do not change while time is stepped.
  ExplodableMultiObjectHandler* at = Spawn(kTwoRings, {-3, 3}, {ColorType::Red, ColorType::Blue});
  ExplodableMultiObjectHandler* above = Spawn(kTwoRings, {3, 4}, {ColorType::Red, ColorType::Blue});
  // With the red ring gone, the blue one is the top layer whose height decides.
  above->GetAllHandlers()[0]->ExecuteWithoutForce();
  StepSeconds(0.5);
  // Starting the plans at 1 makes a refund show as 2. Clearing the upper piece gives back its
  // template and its remaining blue ring; red stays at 1, since that ring had burst before.
  slots->colorValueDictionary = {{ColorType::Red, 1}, {ColorType::Blue, 1}};
  slots->prefabIndexSpawnCountDictionary = {{kTwoRings, 1}};
  const CircleSlotManager::SpawnPlan onePlanned = slots->prefabIndexSpawnCountDictionary;

  at->CheckExplodeToContinue();
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary, onePlanned);
  EXPECT_TRUE(at->GetAllHandlers()[0]->gameObject()->activeSelf());

  above->CheckExplodeToContinue();
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary, (CircleSlotManager::SpawnPlan{{kTwoRings, 2}}));
  EXPECT_EQ(slots->colorValueDictionary,
            (ColorValueDictionary{{ColorType::Red, 1}, {ColorType::Blue, 2}}));
  EXPECT_FALSE(above->gameObject()->activeSelf()) << "emptied pieces go back to their pool";
}

TEST_F(CompositePieceTest, LevelEndRemovesLayersInPlaceWithTheRemovalEvent) {
  std::vector<PhysicsRelatedObjectHandler*> removed;
  const auto id = NewEventManager::OnObjectExecutedOnHalfExplodeOrFinish().Add(
      [&](PhysicsRelatedObjectHandler& part) { removed.push_back(&part); });
  ExplodableMultiObjectHandler* piece =
      Drop(kEggPiece, {0, 0.6f}, {ColorType::Red, ColorType::Blue, ColorType::Green});
  piece->DestroyOnFinish();
  // The handler writes to a local vector, so it must be removed before the test returns. No time
  // is stepped after the call, so all four removals happen within DestroyOnFinish.
  NewEventManager::OnObjectExecutedOnHalfExplodeOrFinish().Remove(id);
  EXPECT_EQ(removed.size(), 4u) << "three layers and the egg";
  EXPECT_TRUE(piece->gameObject()->activeSelf()) << "the piece stays where it is, not pooled";
  EXPECT_TRUE(piece->GetAllActiveInsideHandlers().empty());
  // The piece is still listed as active and nothing has moved to the UI, which sets this removal
  // apart from an ordinary burst.
  EXPECT_EQ(slots->activeExplodableMultiObjectHandlers.size(), 1u);
  EXPECT_EQ(ui->MovingToUICount, 0);
}

}  // namespace
}  // namespace game::pieces_test
