/*
 * Feeds script touches through the input system one frame at a time and checks how the interaction
 * controller moves the held piece, when a release drops it, whether that costs a move, and what
 * the aim line, its mask and the landing outline show. The fixture wires controller, spawner, line
 * and hub together, and the tests read results back from the piece's transform, the spawner's
 * active list and the move counter. Tests that loop over cases with one fixture block the release
 * through BreaksPhysicsList, so the piece stays held, and clear the list before they go on. Tests
 * that end the level first switch the controller off and on so that it subscribes to the hub.
 */
#include "game/play/interaction_controller.h"

#include "engine/input/input_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/event_manager.h"
#include "game/core/level_controller.h"
#include "game/pieces/physics_related_object_handler.h"
#include "game/pieces/special_pieces.h"
#include "game/play/line_renderer_handler.h"
#include "game/play/ui_controller.h"
#include "tests/game/pieces/piece_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace game::pieces_test {
namespace {

// The spawn point, the held piece and the expected line heights share this value, so an expected
// top can be read as an offset from it.
constexpr float kSpawnHeight = 4;
const Vector2 kCentre{270, 800};  // screen pixels over world x = 0

// The piece world's play loop with a held piece above the container, a main camera, the aim line
// and the level hub; touches go in through a script input.
class AimTest : public PieceTest {
 public:
  using PieceTest::levelState;
  using PieceTest::ui;

  void SetUp() override {
    PieceTest::SetUp();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->transform().SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<engine::Camera>();

    GameObject* point = GameObject::Create("SpawnPoint");
    point->transform().SetPosition({0, kSpawnHeight, 0});
    slots->SpawnPoint = &point->transform();

    hub = GameObject::Create("Events")->AddComponent<EventManager>();
    // Ten moves with the limit on is the baseline of the tests below: a count of 9 means one paid
    // drop, and 10 means nothing was spent.
    ui->movesCount = 10;
    ui->hasMoveCount = true;

    GameObject* lineObject = GameObject::Create("AimLine");
    line = lineObject->AddComponent<LineRendererHandler>();
    line->_lineRenderer = lineObject->AddComponent<engine::LineRenderer>();
    // The line starts disabled, as does the outline below, so finding either enabled later proves
    // that a drag switched it on.
    line->_lineRenderer->SetEnabled(false);
    line->_mask = GameObject::Create("Mask")->AddComponent<engine::SpriteMask>();
    line->_landingOutline =
        GameObject::Create("Landing", lineObject)->AddComponent<engine::LineRenderer>();
    line->_landingOutline->SetEnabled(false);

    aim = input;
    aim->_lineRendererHandler = line;

    held = Hold(Template(ObjectShape::Circle, 3, 2));
  }

  /// Builds a piece of `t` at the spawn point and makes it the spawner's held piece.
  ExplodableMultiObjectHandler* Hold(const PrefabsData& t, bool reversed = false) {
    ExplodableMultiObjectHandler* piece = pooling->GenerateMultiObject(t);
    piece->transform().SetPosition({0, kSpawnHeight, 0});
    piece->SetIsReverse(reversed);
    // A held piece has trigger colliders. The drop test reads the flag turning false as proof that
    // the release made the piece solid.
    piece->EnableCollidersTrigger();
    slots->SetCurrentCircle(piece);
    return piece;
  }

  /// A full-width button over the bottom of the screen (below screen y 300).
  void CoverBottomWithButton() {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>();
    GameObject* button = GameObject::Create("Button", canvasObject);
    auto* rect = button->AddComponent<engine::RectTransform>();
    // The rect spans -960 to -360 canvas units around the canvas centre, which is -480 to -180
    // pixels. With the centre at screen y 480 that covers y 0 to 300, and 1080 units of width
    // cover 540 pixels.
    rect->SetAnchoredPosition({0, -660});  // canvas units: two screen pixels each
    rect->sizeDelta = {1080, 600};
    button->AddComponent<engine::Image>();
  }

  // Each of the three touch helpers queues one event for pointer 0 and then runs a frame, so the
  // controller has already handled the touch when the helper returns and a test can check the
  // result at once.
  void Press(Vector2 p) {
    touches.Press(engine::PointerSource::Script, 0, p);
    driver.RunFrame();
  }
  void Move(Vector2 p) {
    touches.Drag(engine::PointerSource::Script, 0, p);
    driver.RunFrame();
  }
  void Release(Vector2 p) {
    touches.Release(engine::PointerSource::Script, 0, p);
    driver.RunFrame();
  }
  /// Press, `frames` frames toward `to`, release there.
  void Swipe(Vector2 from, Vector2 to, int frames = 3) {
    Press(from);
    // The piece covers only part of the remaining distance per frame, so repeating the same target
    // brings it closer; more frames end nearer to `to`.
    for (int i = 0; i < frames; ++i) Move(to);
    Release(to);
  }
  /// Screen pixels over world x.
  Vector2 ScreenAt(float worldX) const {
    // Only x comes from the camera. The height stays at kCentre.y, well above the strip that
    // CoverBottomWithButton covers.
    const Vector3 s = camera->WorldToScreenPoint({worldX, kSpawnHeight, 0});
    return {s.x, kCentre.y};
  }
  /// A part of the held piece overlaps a ring: releases are refused.
  void KeepHeld() {
    // One entry is enough to refuse a release, and a second call adds the same part again. Nothing
    // here takes the entry out, so a test clears the list before it expects a drop. It uses
    // `held`, which must therefore be the current piece.
    aim->BreaksPhysicsList.push_back(held->GetAllPhysicsRelatedHandlers().front());
  }
  /// Drags the held piece over world x until it is there; the finger stays down.
  void AimAt(float worldX) {
    Press(kCentre);
    // Easing only approaches the target, so the loop accepts 0.001 world units. The limit of 240
    // frames ends it when the piece cannot get there, and the caller's own checks then fail
    // instead of the test hanging.
    for (int frame = 0; frame < 240 && std::abs(held->transform().position().x - worldX) > 1e-3f;
         ++frame) {
      Move(ScreenAt(worldX));
    }
  }
  /// The world box of the landing outline's points.
  engine::Bounds2D OutlineBox() const {
    const std::vector<Vector3>& points = line->_landingOutline->positions;
    // Starting from the first point rather than from zero keeps the origin out of the box. The
    // outline must have at least one point, as front() on an empty vector is undefined.
    engine::Bounds2D box{points.front().xy(), points.front().xy()};
    for (const Vector3& p : points) {
      box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
      box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
  }
  static engine::Collider2D* OuterCollider(const ExplodableMultiObjectHandler* piece) {
    // Relies on the handler list beginning with the outer part, whose bounds stand for the size of
    // the whole piece.
    return piece->GetAllPhysicsRelatedHandlers().front()->Collider();
  }
  float LineBottom() const {
    // The line runs downward, so its last point is the lower end; point 0 is the top that other
    // tests check.
    return line->_lineRenderer->GetPosition(line->_lineRenderer->positionCount() - 1).y;
  }
  bool Dropped(ExplodableMultiObjectHandler* piece) const {
    // A held piece is not on the spawner's active list and joins it on release, so membership
    // tells a drop from a refused release.
    const auto& active = slots->activeExplodableMultiObjectHandlers;
    return std::find(active.begin(), active.end(), piece) != active.end();
  }

  engine::InputSystem& touches = driver.input();
  engine::UISystem& uiSystem = driver.ui();
  engine::Camera* camera = nullptr;
  EventManager* hub = nullptr;
  LineRendererHandler* line = nullptr;
  InteractionController* aim = nullptr;
  ExplodableMultiObjectHandler* held = nullptr;
};

TEST_F(AimTest, CentreStaysWithinTheBordersHoweverFarTheFingerGoes) {
  aim->borderValue = 2.14f;
  aim->SetBorderValue(1.0f);
  // 1.64 is the border 2.14 less half of the 1.0 passed in.
  EXPECT_FLOAT_EQ(aim->realBorderValue, 1.64f);
  for (const float fingerX : {5000.0f, -5000.0f}) {
    SCOPED_TRACE(fingerX);
    Press(kCentre);
    for (int frame = 0; frame < 90; ++frame) {
      // The finger also climbs a pixel per frame, so the height check after the loop would notice
      // a piece that followed y as well.
      Move({fingerX, kCentre.y + frame});
      // Checked on every frame, not only at the end, so a piece that overshoots the border and is
      // pulled back later still fails.
      ASSERT_LE(std::abs(held->transform().position().x), 1.64f + 1e-5f);
    }
    EXPECT_NEAR(held->transform().position().x, fingerX > 0 ? 1.64f : -1.64f, 1e-5f);
    EXPECT_FLOAT_EQ(line->transform().position().x, held->transform().position().x);
    EXPECT_FLOAT_EQ(held->transform().position().y, kSpawnHeight) << "only x follows the finger";
    KeepHeld();  // for the other side
    Release({fingerX, kCentre.y});
    aim->BreaksPhysicsList.clear();
  }
}

TEST_F(AimTest, PieceEasesAFractionOfTheRemainingDistancePerFrame) {
  struct Case {
    float speed;
  };
  // 5 is about 8 % per frame at 60 frames a second; 600 would overshoot, so the fraction is 1.
  for (const Case c : {Case{5}, Case{30}, Case{600}}) {
    SCOPED_TRACE(c.speed);
    held->transform().SetPosition({0, kSpawnHeight, 0});
    aim->horizontalSpeed = c.speed;
    // Passing 0 takes nothing off the border, so the target at x = 1 is not cut short and only the
    // easing is measured.
    aim->SetBorderValue(0);
    Press(ScreenAt(1.0f));
    for (int frame = 0; frame < 3; ++frame) {
      // The start is read afresh each frame, so the test checks the rule for a single frame and
      // small errors do not add up.
      const float before = held->transform().position().x;
      driver.RunFrame();  // the finger rests: Stationary frames drag as well
      // With speed 30 at 60 frames a second k is 0.5, so the piece goes from 0 to 0.5, 0.75 and
      // 0.875. With 600 the product is 10, capped at 1, and the first frame lands on the target.
      const float k = std::min(1.0f, c.speed * engine::Time::DeltaTime());
      EXPECT_NEAR(held->transform().position().x, before + (1.0f - before) * k, 1e-4f);
    }
    KeepHeld();
    Release(ScreenAt(1.0f));
    aim->BreaksPhysicsList.clear();
  }
}

TEST_F(AimTest, DropReleasesThePieceCostsAMoveAndTheSpawnerHoldsTheNext) {
  const std::vector<PrefabsData> templates = {Template(ObjectShape::Circle, 3, 2)};
  // The spawner needs both the pool and the level's templates to bring out a next piece; without
  // them the second half of the test would have nothing to hold.
  pooling->CreatePool(templates);
  slots->SetLevelPrefabs(templates);

  Press(kCentre);
  Move(ScreenAt(1.0f));
  EXPECT_TRUE(aim->isDragging);
  EXPECT_TRUE(line->_lineRenderer->enabled());
  EXPECT_TRUE(line->_mask->gameObject()->activeSelf());
  Release(ScreenAt(1.0f));
  EXPECT_TRUE(Dropped(held));
  EXPECT_FALSE(held->GetAllPhysicsRelatedHandlers().front()->Collider()->isTrigger());
  EXPECT_EQ(ui->movesCount, 9);
  EXPECT_FALSE(aim->canMove);
  EXPECT_FALSE(aim->isInteractionReady);
  EXPECT_FALSE(aim->isDragging);
  EXPECT_EQ(slots->GetCurrentObjectHandler(), nullptr);
  EXPECT_FALSE(line->_lineRenderer->enabled());
  EXPECT_FALSE(line->_mask->gameObject()->activeSelf());

  // This whole swipe falls into the refill, when canMove is off and the spawner holds nothing, so
  // it must neither drop a piece nor spend a move.
  Swipe(kCentre, ScreenAt(-1.0f));
  EXPECT_EQ(ui->movesCount, 9) << "nothing is held until the next piece is ready";

  // 0.6 seconds outlasts the refill, after which the spawner holds a new piece and the controller
  // accepts touches again.
  StepSeconds(0.6);
  ExplodableMultiObjectHandler* next = slots->GetCurrentObjectHandler();
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(aim->canMove && aim->isInteractionReady);
  Swipe(kCentre, ScreenAt(-1.0f));
  EXPECT_TRUE(Dropped(next));
  EXPECT_EQ(ui->movesCount, 8);
}

struct GateCase {
  const char* name;
  // Runs after SetUp and changes its defaults for one case. The lambdas are not members of the
  // fixture, so they can reach `ui` and `levelState` only because AimTest makes them public again.
  void (*arrange)(AimTest&);
  // True means that the swipe both moves and drops the piece; false means that it does neither.
  bool works;
  int movesAfter;
  // Found by GoogleTest through argument lookup, so a failure prints the case name instead of the
  // raw bytes of the struct.
  friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};

class AimGateTest : public AimTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AimGateTest, GatesDecideWhetherATouchDragsAndDrops) {
  GetParam().arrange(*this);
  Swipe({270, 100}, {500, 100});  // low on the screen, where the button is
  EXPECT_EQ(Dropped(held), GetParam().works);
  // The piece starts at exactly x = 0, so an exact comparison is enough to tell an untouched piece
  // from a dragged one.
  EXPECT_EQ(held->transform().position().x != 0, GetParam().works);
  EXPECT_EQ(ui->movesCount, GetParam().movesAfter);
}

const GateCase kGateCases[] = {
    {"MovesLeft", [](AimTest&) {}, true, 9},
    {"LimitOnNoMovesLeft", [](AimTest& t) { t.ui->movesCount = 0; }, false, 0},
    {"LimitOffNoMovesLeft",
     [](AimTest& t) {
       // Without the limit an empty counter does not block the drop, yet the drop is still
       // counted, which takes 0 to -1.
       t.ui->movesCount = 0;
       t.ui->hasMoveCount = false;
     },
     true, -1},
    {"LevelCompleted", [](AimTest& t) { t.ui->isLevelCompleted = true; }, false, 10},
    {"BoosterHasTheFocus", [](AimTest& t) { t.aim->isPowerupFocus = true; }, false, 10},
    {"LevelFinished", [](AimTest& t) { t.levelState->currentGameState = GameStates::Finish; },
     false, 10},
    {"FingerOverAButton", [](AimTest& t) { t.CoverBottomWithButton(); }, false, 10},
};

// The case name becomes part of the test name, so it has to be unique and may contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AimGateTest, ::testing::ValuesIn(kGateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AimTest, FirstDragOfAFreshInstallEndsTheDragTutorial) {
  Press(kCentre);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Tutorial")) << "a press alone is no drag";
  // The finger has not moved, but a frame with a resting finger counts as a drag, and that is what
  // writes the key.
  driver.RunFrame();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Tutorial"), 1);
}

TEST_F(AimTest, RefusedReleaseKeepsThePieceUntilALaterReleaseWithoutAMove) {
  KeepHeld();
  KeepHeld();  // an overlap with two rings
  Swipe(kCentre, ScreenAt(0.5f));
  const float x = held->transform().position().x;
  EXPECT_GT(x, 0);
  EXPECT_FALSE(Dropped(held));
  EXPECT_EQ(slots->GetCurrentObjectHandler(), held);
  EXPECT_EQ(ui->movesCount, 10);
  // A refused release leaves the controller ready, so the next touch needs no refill wait.
  EXPECT_TRUE(aim->canMove);
  EXPECT_FALSE(aim->isDragging);
  EXPECT_FALSE(line->_lineRenderer->enabled());

  aim->BreaksPhysicsList.clear();
  // Press and release without a frame between them that drags: the release drops the piece where
  // the earlier swipe left it, although the finger is far to the left.
  Press(ScreenAt(-2.0f));
  Release(ScreenAt(-2.0f));
  EXPECT_TRUE(Dropped(held));
  EXPECT_FLOAT_EQ(held->transform().position().x, x) << "a tap does not move the piece";
  EXPECT_EQ(ui->movesCount, 9);
}

TEST_F(AimTest, AimLineStartsAtTheHeightOfThePieceOutline) {
  struct Case {
    const char* name;
    ObjectShape shape;
    int outerOrder;
    bool reversed;
    // Expected world height of the line's first point. For the reversed triangles it lies below
    // the spawn height of 4, by 0.73 for the big one and 0.85 for the small one.
    float top;
  };
  const Case cases[] = {
      {"reversed big triangle", ObjectShape::Triangle, 3, true, 3.27f},
      {"reversed small triangle", ObjectShape::Triangle, 2, true, 3.15f},
      {"upright triangle", ObjectShape::Triangle, 3, false, kSpawnHeight},
      {"circle", ObjectShape::Circle, 3, false, kSpawnHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous piece is still at the spawn point, because its release was refused, so it is
    // switched off before another takes its place.
    held->gameObject()->SetActive(false);
    held = Hold(Template(c.shape, c.outerOrder, 1), c.reversed);
    KeepHeld();
    Press(kCentre);
    Move(ScreenAt(0.5f));
    EXPECT_FLOAT_EQ(line->_lineRenderer->GetPosition(0).y, c.top);
    EXPECT_FLOAT_EQ(line->_lineRenderer->GetPosition(0).z, 2);
    if (c.shape != ObjectShape::Circle) {
      EXPECT_FLOAT_EQ(line->_mask->transform().position().y, c.top);
    }
    EXPECT_FLOAT_EQ(line->_mask->transform().localEulerAngles().z, c.reversed ? 180 : 0);
    Release(ScreenAt(0.5f));
    aim->BreaksPhysicsList.clear();
  }
}

TEST_F(AimTest, ColourAndBombBallsDropWithoutAMoveAndTheBombsLineStartsHigher) {
  const SpecialPieceTemplates specials =
      BuildSpecialPieceTemplates(root, *builder, Content().pieces().layerMaterial, 64);
  struct Case {
    const char* name;
    ExplodableMultiObjectHandler* (*make)(const SpecialPieceTemplates&);
    float top;
  };
  const Case cases[] = {
      {"colour ball",
       [](const SpecialPieceTemplates& s) {
         return CreateColourBall(*s.colourBall, {0, kSpawnHeight, 0});
       },
       kSpawnHeight},
      {"bomb ball",
       [](const SpecialPieceTemplates& s) {
         return CreateBombBall(*s.bombBall, {0, kSpawnHeight, 0});
       },
       kSpawnHeight + 0.04f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    held->gameObject()->SetActive(false);
    held = c.make(specials);
    slots->SetCurrentCircle(held);
    Press(kCentre);
    Move(ScreenAt(0.5f));
    EXPECT_FLOAT_EQ(line->_lineRenderer->GetPosition(0).y, c.top);
    Release(ScreenAt(0.5f));
    EXPECT_TRUE(Dropped(held));
    EXPECT_EQ(ui->movesCount, 10);
    // Each drop closes the controller to touches for a while. Waiting it out lets the next case
    // start with a controller that accepts the press.
    StepSeconds(0.6);
  }
}

TEST_F(AimTest, AimLineEndsAtTheFirstSurfaceUnderThePieceWhereItsOutlineSits) {
  const std::vector<PrefabsData> templates = {Template(ObjectShape::Circle, 3, 2)};
  pooling->CreatePool(templates);
  ExplodableMultiObjectHandler* resting = Drop(0, {1.2f, 1}, {ColorType::Red, ColorType::Blue});
  StepSeconds(3);
  // Read only after the piece has settled, because the top of this box is the surface height that
  // the first case expects the line to reach.
  const engine::Bounds2D restingBox = OuterCollider(resting)->bounds();
  ASSERT_LT(restingBox.min.y, 0.02f) << "it lies on the floor";

  struct Case {
    const char* name;
    float x;
    float surface;  // world height of the first thing under the held piece
  };
  const Case cases[] = {
      {"over the resting piece", 1.2f, restingBox.max.y},
      {"over the empty floor", -1.2f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AimAt(c.x);
    const engine::Bounds2D heldBox = OuterCollider(held)->bounds();
    EXPECT_NEAR(LineBottom(), c.surface, 0.02f);
    ASSERT_TRUE(line->_landingOutline->enabled());
    const engine::Bounds2D outline = OutlineBox();
    EXPECT_NEAR(outline.min.y, c.surface, 0.02f) << "the outline rests on the surface";
    // Compared with the held piece's own box and not with c.x, since AimAt may stop up to 0.001
    // short of it.
    EXPECT_NEAR(outline.center().x, heldBox.center().x, 1e-3f) << "straight under the piece";
    EXPECT_NEAR(outline.size().x, heldBox.size().x, 1e-3f) << "the piece's outer size";
    EXPECT_NEAR(outline.size().y, heldBox.size().y, 1e-3f);
    EXPECT_EQ(line->_landingOutline->positions.front(), line->_landingOutline->positions.back())
        << "a closed outline";
    EXPECT_EQ(line->_landingOutline->startColor.WithAlpha(1),
              line->_lineRenderer->startColor.WithAlpha(1))
        << "in the line's colour";
    EXPECT_LT(line->_landingOutline->startColor.a, 0.5f);
    KeepHeld();
    Release(ScreenAt(c.x));
    aim->BreaksPhysicsList.clear();
    EXPECT_FALSE(line->_landingOutline->enabled()) << "hidden with the line";
  }

  // The outline follows the finger frame by frame, and goes when the level ends.
  aim->SetEnabled(false);
  aim->SetEnabled(true);  // the hub came after the controller: subscribe now
  Press(kCentre);
  Move(ScreenAt(1.2f));
  // The piece was left near x = -1.2 and is easing toward 1.2, so a second Move to the same point
  // must still carry it, and the outline with it, further right.
  const float before = OutlineBox().center().x;
  Move(ScreenAt(1.2f));
  EXPECT_GT(OutlineBox().center().x, before);
  // The level ends while the finger is still down, so the outline must go without a release.
  hub->FinishLevel(false);
  EXPECT_FALSE(line->_landingOutline->enabled());
}

TEST_F(AimTest, PressDuringTheRefillTakesTheNextPieceOnceItIsHeld) {
  const std::vector<PrefabsData> templates = {Template(ObjectShape::Circle, 3, 2)};
  pooling->CreatePool(templates);
  slots->SetLevelPrefabs(templates);

  struct Case {
    const char* name;
    bool releasedEarly;
  };
  for (const Case c : {Case{"kept down", false}, Case{"released before", true}}) {
    SCOPED_TRACE(c.name);
    Swipe(kCentre, ScreenAt(0.5f));
    ASSERT_EQ(slots->GetCurrentObjectHandler(), nullptr);
    const int moves = ui->movesCount;
    StepSeconds(0.1);
    Press(ScreenAt(-1.5f));  // nothing is held for another half second
    StepSeconds(0.2);
    EXPECT_FALSE(aim->isDragging);
    if (c.releasedEarly) Release(ScreenAt(-1.5f));
    // With the earlier 0.1 and 0.2 seconds this makes 0.65 since the drop, enough for the refill
    // to finish.
    StepSeconds(0.35);
    ExplodableMultiObjectHandler* next = slots->GetCurrentObjectHandler();
    ASSERT_NE(next, nullptr);
    held = next;
    // A finger that is still down takes over the new piece without a new press, while a press that
    // ended during the refill is forgotten and leaves the piece at rest.
    EXPECT_EQ(aim->isDragging, !c.releasedEarly);
    EXPECT_EQ(line->_lineRenderer->enabled(), !c.releasedEarly);
    EXPECT_EQ(next->transform().position().x < -0.1f, !c.releasedEarly) << "follows the finger";
    EXPECT_EQ(ui->movesCount, moves);
    if (!c.releasedEarly) {
      Release(ScreenAt(-1.5f));
      EXPECT_TRUE(Dropped(next));
      EXPECT_EQ(ui->movesCount, moves - 1);
      // The second case begins with a swipe that must drop a piece, so the test waits for the
      // spawner to hold one again.
      StepSeconds(0.6);
      held = slots->GetCurrentObjectHandler();
    }
  }
}

TEST_F(AimTest, WinHidesTheAimLineWhileTheControllerIsSubscribed) {
  GameObject* lineObject = line->gameObject();
  aim->SetEnabled(false);
  aim->SetEnabled(true);  // the hub came after the controller: subscribe now
  // A lost level leaves the line's object active; only a win switches the whole object off, as the
  // last check shows.
  hub->FinishLevel(false);
  EXPECT_TRUE(lineObject->activeSelf());
  aim->SetEnabled(false);
  hub->FinishLevel(true);
  EXPECT_TRUE(lineObject->activeSelf()) << "unsubscribed while disabled";
  aim->SetEnabled(true);
  hub->FinishLevel(true);
  EXPECT_FALSE(lineObject->activeSelf());
}

}  // namespace
}  // namespace game::pieces_test
