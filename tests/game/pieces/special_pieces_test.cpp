/*
 * Puts bomb balls, colour balls and a hand-built single colour ball into a simulated piece world
 * and checks what they burst, what they leave alone and when they go. The fixture builds the
 * ordinary pool and the special templates, then listens to the global executed event and records
 * each reported layer. Drop helpers create a held piece and release it at once; the tests step the
 * driver until contacts have played out. Results are read from the layers' executed flags, the
 * recorded list and the spawner's list of active pieces.
 */
#include "game/pieces/special_pieces.h"

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/pieces/bomb_object_handler.h"
#include "game/pieces/new_event_manager.h"
#include "game/pieces/new_rainbow_object_handler.h"
#include "game/pieces/rainbow_object_handler.h"
#include "tests/game/pieces/piece_test_support.h"
#include "tests/support/sound_log.h"

#include <algorithm>

namespace game::pieces_test {
namespace {

// The piece world with the special pieces' templates and a floor tagged "Floor" far to the right,
// past the reach of anything dropped on the shared floor.
class SpecialPieceTest : public PieceTest {
 protected:
  // The pool's templates, by index.
  static constexpr int kEggWithTwoPlates = 0;  // three circle rings, an egg and two plates
  static constexpr int kTwoRings = 1;
  static constexpr int kOneRing = 2;  // a single big circle ring

  // The base set-up has to run first, because the pool, the root and the builder used below come
  // from it. The templates are passed in the order that the index constants above rely on.
  void SetUp() override {
    PieceTest::SetUp();
    pooling->CreatePool({Template(ObjectShape::Circle, 3, 3, ObjectType::Egg, ObstacleType::Wood2),
                         Template(ObjectShape::Circle, 3, 2), Template(ObjectShape::Circle, 3, 1)});
    specials = BuildSpecialPieceTemplates(root, *builder, Content().pieces().layerMaterial, 64);
    GameObject* floor = GameObject::Create("Container Floor");
    floor->SetTag("Floor");
    // The box is 10 wide and 1 high around this centre, so it spans x 35 to 45 and its top face
    // lies at y 0.
    floor->transform().SetPosition({40, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({10, 1});
    // The callback captures this fixture, so the id is kept for removing it again before the
    // fixture is gone.
    executedId = NewEventManager::OnObjectExecuted().Add(
        [this](DefaultObjectHandler& layer) { executed.push_back(&layer); });
  }
  void TearDown() override {
    // Unsubscribing before the base tear-down keeps a late event from writing into a list that is
    // about to be destroyed.
    NewEventManager::OnObjectExecuted().Remove(executedId);
    PieceTest::TearDown();
  }

  // Creation alone leaves the bomb held in place; the mouse-up call is what lets it fall. A test
  // that needs a held bomb calls CreateBombBall directly instead.
  ExplodableMultiObjectHandler* DropBomb(Vector2 at) {
    ExplodableMultiObjectHandler* bomb = CreateBombBall(*specials.bombBall, {at.x, at.y, 0});
    bomb->OnMouseButtonUp();
    return bomb;
  }
  ExplodableMultiObjectHandler* DropColourBall(Vector2 at) {
    ExplodableMultiObjectHandler* ball = CreateColourBall(*specials.colourBall, {at.x, at.y, 0});
    ball->OnMouseButtonUp();
    return ball;
  }
  /// Runs until the bomb and its piece have gone, at most 3 seconds.
  bool RunUntilGone(ExplodableMultiObjectHandler* bomb) {
    // Returns false when the limit passes first, so callers assert on it before looking at the
    // aftermath. The piece is only switched off, which is why its pointers can still be read
    // afterwards.
    return driver.RunUntil([bomb] { return !bomb->gameObject()->activeSelf(); }, 180);
  }
  bool WasExecuted(const DefaultObjectHandler* layer) const {
    return std::find(executed.begin(), executed.end(), layer) != executed.end();
  }
  // Keeps one entry per inside part, in the piece's own order. A part that is not a
  // DefaultObjectHandler becomes a null entry instead of being skipped, so indexes stay aligned;
  // the first test asserts that there are three layers and no nulls, and the others build on that.
  static std::vector<DefaultObjectHandler*> ColourBallLayers(ExplodableMultiObjectHandler* ball) {
    std::vector<DefaultObjectHandler*> layers;
    for (ObjectHandler* part : ball->GetAllInsideHandlers()) {
      layers.push_back(dynamic_cast<DefaultObjectHandler*>(part));
    }
    return layers;
  }

  SpecialPieceTemplates specials;
  // Layers in the order their events arrived, compared by address only.
  std::vector<DefaultObjectHandler*> executed;
  engine::Event<DefaultObjectHandler&>::Id executedId = 0;
};

// Looks at both kinds while they are still held, so nothing has fallen or touched anything yet.
TEST_F(SpecialPieceTest, SpecialPiecesAreHeldOutsideThePoolsWithTheirPartsRegistered) {
  ExplodableMultiObjectHandler* ball = CreateColourBall(*specials.colourBall, {1, 4, 0});
  // Pooled pieces carry their template's index here; -1 matches none, as the constants start at 0.
  EXPECT_EQ(ball->prefabIndex, -1);
  EXPECT_TRUE(HasColourBall(*ball));
  EXPECT_FALSE(HasBombBall(*ball));
  EXPECT_EQ(ball->transform().position(), (Vector3{1, 4, 0}));
  EXPECT_TRUE(ball->GetAllHandlers().empty()) << "its layers are parts, not the piece's layers";
  EXPECT_EQ(ball->GetActiveOuterMostDefaultObjectHandler(), nullptr);
  const std::vector<DefaultObjectHandler*> layers = ColourBallLayers(ball);
  ASSERT_EQ(layers.size(), 3u);
  // Expected masses from the outermost layer inwards: the outer one carries the full 1, the two
  // inside it 1/15 each, about 0.067.
  const float masses[] = {1, 1.0f / 15, 1.0f / 15};
  for (size_t i = 0; i < layers.size(); ++i) {
    ASSERT_NE(layers[i], nullptr);
    EXPECT_EQ(layers[i]->ObjectType(), ObjectType::Rainbow);
    EXPECT_EQ(layers[i]->GetColor(), ColorType::None);
    EXPECT_FLOAT_EQ(layers[i]->Rigidbody()->mass(), masses[i]);
    EXPECT_TRUE(layers[i]->Collider()->isTrigger()) << "held like any piece";
  }
  // The component found here reports None although the layers report Rainbow, so a lookup by
  // object type has to go through the layers.
  EXPECT_EQ(ball->GetComponentInChildren<NewRainbowObjectHandler>()->ObjectType(),
            ObjectType::None);
  // Shows that index 0 is the outer layer, which the colour tests below depend on when they wait
  // for layers[0].
  EXPECT_GT(layers[0]->SizeX(), layers[1]->SizeX());

  ExplodableMultiObjectHandler* bomb = CreateBombBall(*specials.bombBall, {-1, 4, 0});
  EXPECT_EQ(bomb->prefabIndex, -1);
  EXPECT_TRUE(HasBombBall(*bomb));
  auto* part = dynamic_cast<BombObjectHandler*>(bomb->GetOuterMostObjectHandler());
  ASSERT_NE(part, nullptr);
  EXPECT_FLOAT_EQ(part->Rigidbody()->mass(), 1);
  EXPECT_EQ(part->_bombParticle->transform().parent(), nullptr)
      << "the blast effect outlives the bomb";
  EXPECT_FALSE(part->_bombParticle->isPlaying());
}

// The bomb falls onto the far floor while a red ring lies 48 units away, so the only thing it can
// meet is the floor.
TEST_F(SpecialPieceTest, BombIntoAnEmptyContainerGoesOffOnTheFloorAndBurstsNothingElse) {
  test::SoundLog sounds;
  ExplodableMultiObjectHandler* away = Drop(kOneRing, {-8, 0.6f}, {ColorType::Red});
  ExplodableMultiObjectHandler* bomb = DropBomb({40, 2});
  auto* part = bomb->GetComponentInChildren<BombObjectHandler>();
  // The effect destroys itself later, so a plain pointer would dangle. This reference turns false
  // once its target is gone, which the last check reads, and it is taken before the blast while
  // the effect surely exists.
  const engine::Ref<engine::ParticleSystem> blast(part->_bombParticle.get());
  ASSERT_TRUE(RunUntilGone(bomb));
  EXPECT_FALSE(part->gameObject()->activeSelf());
  EXPECT_NEAR(blast->transform().position().y, part->transform().position().y, 0.05f)
      << "where the bomb went off";
  EXPECT_TRUE(blast->isPlaying());
  EXPECT_EQ(sounds.Count("bomb"), 1);
  // The full list is compared, which proves two things at once: the bomb has left play and the
  // distant ring has not.
  EXPECT_EQ(slots->activeExplodableMultiObjectHandlers,
            std::vector<ExplodableMultiObjectHandler*>{away});
  EXPECT_TRUE(executed.empty());
  EXPECT_FALSE(part->IsExecuted()) << "a bomb sends no goal flight";
  EXPECT_EQ(ui->MovingToUICount, 0);
  // The effect was still playing when the bomb vanished, so it gets time to finish before its
  // removal is checked.
  driver.RunSeconds(2);
  EXPECT_FALSE(blast) << "the spent effect removes itself";
}

// The two pieces stand 1.44 apart around x 0 and the bomb comes down between them, so a single
// blast has to reach both. The third piece at x 6 is the control that must survive.
TEST_F(SpecialPieceTest, BombBetweenTwoPiecesBurstsEveryPlateAndLayerOfBoth) {
  ExplodableMultiObjectHandler* plated =
      Drop(kEggWithTwoPlates, {-0.72f, 0.6f}, {ColorType::Red, ColorType::Blue, ColorType::Green});
  ExplodableMultiObjectHandler* plain =
      Drop(kTwoRings, {0.72f, 0.6f}, {ColorType::Blue, ColorType::Red});
  ExplodableMultiObjectHandler* away = Drop(kOneRing, {6, 0.6f}, {ColorType::Red});
  // Lets the pieces come to rest, so that the bomb meets them where they were placed.
  StepSeconds(1.5);
  // Both plates must still be whole here; otherwise the checks below could pass on plates broken
  // by the landing.
  ASSERT_EQ(plated->GetAllObstacleHandlers().size(), 2u);
  ExplodableMultiObjectHandler* bomb = DropBomb({0, 3});
  ASSERT_TRUE(RunUntilGone(bomb));

  // Burst layers stay in GetAllHandlers, so they can still be visited. The event record and the
  // layer's own flag are checked separately, since one could be set without the other.
  for (ExplodableMultiObjectHandler* piece : {plated, plain}) {
    for (DefaultObjectHandler* layer : piece->GetAllHandlers()) {
      EXPECT_TRUE(WasExecuted(layer)) << layer->name();
      EXPECT_TRUE(layer->IsExecuted()) << layer->name();
    }
  }
  // The pointers are read through the piece's list, which still holds the plates right after the
  // blast.
  for (WoodObjectHandler* plate : plated->GetAllObstacleHandlers()) {
    EXPECT_TRUE(plate->IsExecuted());
  }
  EXPECT_TRUE(plated->GetAllInsideHandlers().back()->IsExecuted()) << "the egg, with its layer";
  EXPECT_FALSE(WasExecuted(away->GetAllHandlers()[0]));
  EXPECT_EQ(std::count(slots->activeExplodableMultiObjectHandlers.begin(),
                       slots->activeExplodableMultiObjectHandlers.end(), bomb),
            0);
  // Going back to the pool is not immediate: the pieces are given another second after their
  // layers have burst.
  StepSeconds(1);
  EXPECT_FALSE(plated->gameObject()->activeSelf()) << "emptied, back in its pool";
  EXPECT_FALSE(plain->gameObject()->activeSelf());
}

// A held piece may drop while BreaksPhysicsList is empty. The bomb has a wide blast area as well
// as its ball, and only the ball may block the drop.
TEST_F(SpecialPieceTest, HeldBombIsKeptOnlyByRingsTouchingTheBallItself) {
  Drop(kOneRing, {0, 0.6f}, {ColorType::Red});
  StepSeconds(1);
  // Held with its blast area over the ring, the ball itself clear of it, it may drop. Moved
  // there, it wakes the resting ring, so a report would come.
  ExplodableMultiObjectHandler* bomb = CreateBombBall(*specials.bombBall, {0, 5, 0});
  // The bomb first spends a moment high up, clear of everything, so the later move is a real
  // change of position.
  StepSeconds(0.1);
  // With the ring dropped at y 0.6, this leaves the centres roughly 1.5 apart; the later move to
  // 1.3 brings them to roughly 0.7, close enough for the ball to overlap.
  bomb->transform().SetPosition({0, 2.1f, 0});
  StepSeconds(0.1);
  EXPECT_TRUE(input->BreaksPhysicsList.empty());
  bomb->transform().SetPosition({0, 1.3f, 0});
  StepSeconds(0.1);
  // Exactly one entry is expected, so the ring must not be listed a second time on account of the
  // blast area.
  EXPECT_EQ(input->BreaksPhysicsList.size(), 1u) << "the ball overlaps the ring";
}

// The ball's layers start without a colour. Landing on a red ring must colour and burst the outer
// layer alone.
TEST_F(SpecialPieceTest, ColourBallLayerTakesTheColourItTouchesWhileTheOthersKeepTheirs) {
  Drop(kOneRing, {0, 0.6f}, {ColorType::Red});
  StepSeconds(1);
  ExplodableMultiObjectHandler* ball = DropColourBall({0, 2.5f});
  const std::vector<DefaultObjectHandler*> layers = ColourBallLayers(ball);
  // The wait ends on the step where the outer layer bursts, so the inner layers are checked before
  // they can fall onto something themselves. The limit of 120 steps is 2 seconds.
  ASSERT_TRUE(driver.RunUntil([&] { return layers[0]->IsExecuted(); }, 120));
  EXPECT_EQ(layers[0]->GetColor(), ColorType::Red);
  for (size_t i = 1; i < layers.size(); ++i) {
    EXPECT_EQ(layers[i]->GetColor(), ColorType::None);
    EXPECT_FALSE(layers[i]->IsExecuted());
  }
  // Neither piece is empty as far as the spawner is concerned: the ball still has two layers, so
  // both remain listed.
  EXPECT_EQ(slots->activeExplodableMultiObjectHandlers.size(), 2u);
}

TEST_F(SpecialPieceTest, ColourBallInPlayIsNeitherTargetedNorClearedAtTheLevelEnd) {
  ExplodableMultiObjectHandler* ball = DropColourBall({0, 1.5f});
  ExplodableMultiObjectHandler* piece = Drop(kOneRing, {4, 0.6f}, {ColorType::Blue});
  StepSeconds(1);
  // The ball was released first and is still in play, yet only the ordinary piece is returned, so
  // code using this list must not expect to see colour balls.
  EXPECT_EQ(slots->GetAllActiveMultiObjectsInGame(),
            std::vector<ExplodableMultiObjectHandler*>{piece})
      << "no top layer: no colour, plane or continue reaches it";
  slots->FinishLevel(true);
  StepSeconds(2);
  // The clearing counts as complete although the ball is still there, so a remaining colour ball
  // cannot hold up the end of a level.
  ASSERT_TRUE(slots->IsAllObjectDestroyed());
  EXPECT_FALSE(piece->GetAllHandlers()[0]->gameObject()->activeSelf());
  for (DefaultObjectHandler* layer : ColourBallLayers(ball)) {
    EXPECT_TRUE(layer->gameObject()->activeSelf());
    EXPECT_FALSE(layer->IsExecuted());
  }
}

// A piece whose one part is a single colour ball of the older templates.
ExplodableMultiObjectHandler* SingleColourBall(Vector2 at) {
  GameObject* root = GameObject::Create("Single Ball Piece");
  root->transform().SetPosition({at.x, at.y, 0});
  auto* piece = root->AddComponent<ExplodableMultiObjectHandler>();
  // The ball is a child of the piece, because the piece and its part are switched off separately
  // and the test checks both.
  GameObject* ball = GameObject::Create("Ball", root);
  ball->SetTag("Ring");
  // A static body keeps the ball where it is put until the release at the end of this function.
  ball->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
  ball->AddComponent<engine::SpriteRenderer>();
  auto* handler = ball->AddComponent<RainbowObjectHandler>();
  // Order matters: the part is registered with its piece, then initialised, and only then is the
  // piece released, so the release finds a complete part.
  piece->AddObjectHandler(handler);
  handler->Init();
  piece->OnMouseButtonUp();
  return piece;
}

// Two balls show the two ways to end. The one over the far floor starts with its lower edge at 1 -
// 0.3 = 0.7 above the surface and is gone soon after landing; the other lands on rings and
// lingers.
TEST_F(SpecialPieceTest, SingleColourBallGoesOnTheFloorAtOnceAndStaysThreeSecondsOnAPiece) {
  ExplodableMultiObjectHandler* onFloor = SingleColourBall({40, 1});
  ExplodableMultiObjectHandler* below =
      Drop(kTwoRings, {0, 0.6f}, {ColorType::Blue, ColorType::Red});
  StepSeconds(1);
  ExplodableMultiObjectHandler* onPiece = SingleColourBall({0, 2.5f});
  // Fetched before the contact, so the same ball can be followed after the rings begin to burst.
  ObjectHandler* ball = onPiece->GetOuterMostObjectHandler();
  EXPECT_EQ(ball->ObjectType(), ObjectType::Rainbow);
  ASSERT_TRUE(driver.RunUntil([&] { return below->GetAllHandlers()[0]->IsExecuted(); }, 120))
      << "a blue ring touching it bursts";
  EXPECT_FALSE(onFloor->GetOuterMostObjectHandler()->gameObject()->activeSelf());
  EXPECT_FALSE(onFloor->gameObject()->activeSelf()) << "its emptied piece leaves play";

  // Counted from the step where the blue ring burst: at 2.4 seconds the ball must still be there,
  // and at 2.4 + 1.0 = 3.4 it must be gone, which brackets the three seconds without depending on
  // an exact frame.
  StepSeconds(2.4);
  EXPECT_TRUE(ball->gameObject()->activeSelf()) << "still bursting what it touches";
  StepSeconds(1.0);
  EXPECT_FALSE(ball->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::pieces_test
