// The hammer on the pieces' stand: a floor, the pools of the shipped templates, a camera, the
// hammer's button, its marker and its swing, played with taps.
#include "game/boosters/hammer_controller.h"

#include "engine/input/input_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/store/player_prefs.h"
#include "game/boosters/powerup_manager.h"
#include "game/layouts/obstacle_layout.h"
#include "game/pieces/level_editor_handler.h"
#include "game/pieces/new_event_manager.h"
#include "game/scenes/obstacle_templates_builder.h"
#include "tests/game/boosters/booster_test_support.h"
#include "tests/game/pieces/piece_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::pieces_test {
namespace {

using engine::PlayerPrefs;

// Lay hands this to Drop to choose the template, and it matches the only one SetUp passes to
// CreatePool. Adding a template ahead of that one would shift it.
constexpr int kPlatedTower = 0;  // three circle layers under one plate

/// A rock obstacle that counts its bursts.
class StandInRock final : public ObjectHandler {
 public:
  StandInRock() { _objectType = ObjectType::Rock; }
  // Only the call without force is counted, so a count of 1 shows both that this way was taken and
  // that it was taken once. The object itself stays in the scene.
  void ExecuteWithoutForce() override { ++bursts; }
  int bursts = 0;
};

class HammerTest : public PieceTest {
 protected:
  // The base set-up comes first because it provides the pooling used here. The hammer is built
  // last, once its marker and swing exist to be handed to it.
  void SetUp() override {
    PieceTest::SetUp();
    pooling->CreatePool(
        {Template(ObjectShape::Circle, 3, 3, ObjectType::None, ObstacleType::Wood1)});
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->transform().SetPosition({0, 0, -10});
    // Half the height of the view, so the camera shows y from -6 to 6 around the origin. The taps
    // on the board convert world points through this camera.
    camera->AddComponent<engine::Camera>()->orthographicSize = 6;
    GameObject::Create("Boosters")->AddComponent<PowerupManager>();

    marker = GameObject::Create("Marker");
    auto* collider = marker->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(0.3f);
    // A trigger reports overlaps without pushing, so the marker cannot shove the pieces it is laid
    // on.
    collider->SetIsTrigger(true);
    marker->SetActive(false);
    GameObject* swing = GameObject::Create("Swing");
    swing->SetActive(false);
    // Set before the hammer wakes, so that it counts as introduced already; otherwise it would
    // stay locked at any level.
    PlayerPrefs::SetInt("HammerShown", 1);
    hammer = boosters_test::MakeBooster<HammerController>({.PowerUpType = PowerUpType::Hammer,
                                                           .Level = 1,
                                                           .Count = 3,
                                                           .UnlockedTitle = "Hammer",
                                                           .UnlockedInfo = "Smash",
                                                           .PanelHasKeyName = "HammerShown",
                                                           .CountHasKeyName = "HammerCount"},
                                                          kButtonAt, [&](HammerController& h) {
                                                            // Runs while the booster's root is still inactive,
                                                            // so both fields are set by the time the hammer
                                                            // wakes.
                                                            h._hammerCollider = collider;
                                                            h._hammerAnimPrefab = swing;
                                                          });
    // The event is reached through a static call and is not owned by this object, so the id is
    // kept for TearDown to remove the handler.
    executedId = NewEventManager::OnObjectExecuted().Add(
        [this](DefaultObjectHandler& layer) { burstOrder.push_back(&layer); });
    driver.RunFrame();
  }
  void TearDown() override {
    // The handler captures this object, so it must be gone before the object is; a later burst
    // would otherwise write through a dangling pointer.
    NewEventManager::OnObjectExecuted().Remove(executedId);
    PieceTest::TearDown();
  }

  /// Press and release at `screen` (pixels), a frame each.
  void Tap(Vector2 screen) {
    // Press and release get a frame each, so the game sees them as two separate steps.
    driver.input().Press(engine::PointerSource::Script, 0, screen);
    driver.RunFrame();
    driver.input().Release(engine::PointerSource::Script, 0, screen);
    driver.RunFrame();
  }
  // The button's place is in canvas units from the screen's centre and the tap is in pixels, so
  // this sum relies on one canvas unit being one pixel.
  void TapButton() { Tap(kScreen * 0.5f + kButtonAt); }
  /// Taps the board where `layer`'s ring is, right of its centre.
  void TapOn(const DefaultObjectHandler& layer) {
    // A ring's centre can be a hole, so the point moves right in steps of 0.01 until the layer's
    // collider contains it. The search ends after 3 units, and the last point tried is tapped even
    // if none was inside. The layer's collider must be enabled.
    const Vector3 centre = layer.transform().position();
    Vector3 point = centre;
    for (float dx = 0; dx < 3 && !layer.Collider()->OverlapPoint(point.xy()); dx += 0.01f) {
      point = centre + Vector3{dx, 0, 0};
    }
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(point);
    Tap({screen.x, screen.y});
  }
  /// A piece of the plated tower lying on the floor at `x`.
  ExplodableMultiObjectHandler* Lay(float x) {
    ExplodableMultiObjectHandler* piece =
        Drop(kPlatedTower, {x, 1}, {ColorType::Red, ColorType::Blue, ColorType::Green});
    // Gives the piece time to fall from y = 1 and come to rest before anything is tapped.
    StepSeconds(1);
    return piece;
  }
  // Not the opposite of Idle: between the strike and the hit, hasProcess is already false while
  // the focus is still held, so neither is true. The focus flag is static, shared by all boosters.
  bool Armed() const {
    return hammer->hasProcess && marker->activeSelf() && BasePowerUpController::_isFocused &&
           input->isPowerupFocus;
  }
  bool Idle() const {
    return !hammer->hasProcess && !marker->activeSelf() && !BasePowerUpController::_isFocused &&
           !input->isPowerupFocus;
  }

  /// Below the board: the button is never on a piece.
  static constexpr Vector2 kButtonAt{0, -400};
  HammerController* hammer = nullptr;
  GameObject* marker = nullptr;
  std::vector<DefaultObjectHandler*> burstOrder;
  engine::Event<DefaultObjectHandler&>::Id executedId = 0;
};

// Follows one hammer through its stages: the button's tap arms it at no cost, the next tap takes
// one from the stock and saves it, and the layers burst only when the swing lands. The checks
// straight after the second tap must come before any further time passes.
TEST_F(HammerTest, TheArmingReleaseIsSwallowedAndTheNextStrikesThePlateFirstThenEveryLayer) {
  ExplodableMultiObjectHandler* piece = Lay(0);
  WoodObjectHandler* plate = piece->GetAllObstacleHandlers().at(0);
  bool plateFirst = false;
  const auto firstLayer = NewEventManager::OnObjectExecuted().Subscribe(
      [&](DefaultObjectHandler&) { plateFirst = plateFirst || plate->IsExecuted(); });

  TapButton();
  EXPECT_TRUE(Armed());
  EXPECT_TRUE(hammer->_clicked) << "the arming tap's release was seen, and swallowed";
  EXPECT_EQ(hammer->Count, 3);
  EXPECT_TRUE(burstOrder.empty());

  TapOn(*piece->GetAllHandlers()[0]);  // the inner layers have their colliders off
  EXPECT_EQ(hammer->Count, 2) << "taken at the strike";
  EXPECT_EQ(PlayerPrefs::GetInt("HammerCount"), 2);
  EXPECT_TRUE(PlayerPrefs::HasKey("TutorialHandStep"));
  EXPECT_FALSE(hammer->_clicked);
  EXPECT_FALSE(hammer->hasProcess);
  EXPECT_TRUE(BasePowerUpController::_isFocused) << "the dimmer stays until the hit";
  EXPECT_TRUE(burstOrder.empty());

  StepSeconds(0.6);
  EXPECT_TRUE(plateFirst);
  EXPECT_EQ(burstOrder, piece->GetAllHandlers()) << "every layer, outermost first";
  EXPECT_TRUE(Idle());
}

TEST_F(HammerTest, AColourBallUnderTheMarkerKeepsItArmedAndAPressWhileArmedPutsItAway) {
  ExplodableMultiObjectHandler* ball = Lay(-1.2f);
  // The whole piece is turned into a colour ball, so whichever layer the marker touches is one the
  // hammer refuses.
  for (DefaultObjectHandler* layer : ball->GetAllHandlers()) {
    layer->SetObjectType(ObjectType::Rainbow);
  }
  ExplodableMultiObjectHandler* piece = Lay(1.2f);

  TapButton();
  TapOn(*ball->GetAllHandlers()[0]);
  // As long as the wait that sees a real strike through, so a late hit would show up here.
  StepSeconds(0.6);
  EXPECT_TRUE(Armed());
  EXPECT_TRUE(burstOrder.empty());
  EXPECT_EQ(hammer->Count, 3);

  TapButton();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(hammer->Count, 3) << "put away unused";
  EXPECT_EQ(PowerupManager::instance->GetcurrentPowerUpController(), nullptr);

  // Armed again, it strikes the other piece, and only that strike takes a hammer.
  TapButton();
  EXPECT_TRUE(Armed());
  TapOn(*piece->GetAllHandlers()[0]);
  StepSeconds(0.6);
  EXPECT_EQ(hammer->Count, 2);
  EXPECT_EQ(burstOrder, piece->GetAllHandlers());
}

TEST_F(HammerTest, AStruckRockBurstsAloneWithoutAPush) {
  ExplodableMultiObjectHandler* piece = Lay(-1);
  GameObject* rockObject = GameObject::Create("Rock");
  rockObject->transform().SetPosition({1.2f, 0.4f, 0});
  rockObject->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
  auto* rock = rockObject->AddComponent<StandInRock>();
  // Registered by hand, since no layout places this rock; the next test gets its obstacles listed
  // through PlaceLayoutObstacles.
  slots->LevelEditorObstacles.push_back(rock);

  TapButton();
  const Vector3 screen = engine::Camera::main()->WorldToScreenPoint({1.2f, 0.4f, 0});
  Tap({screen.x, screen.y});
  StepSeconds(0.6);
  EXPECT_EQ(rock->bursts, 1);
  EXPECT_TRUE(burstOrder.empty());
  // The neighbouring piece keeps its plate, and the empty burst order shows that its layers were
  // spared too.
  EXPECT_TRUE(piece->GetAllObstacleHandlers()[0]->gameObject()->activeSelf());
  EXPECT_TRUE(Idle());
}

// Uses real templates in place of the counting rock. Each round must leave the obstacle list
// empty, or the size check of the next would fail, and the stock of 3 covers both strikes.
TEST_F(HammerTest, AStruckLayoutRockOrBoxBreaksAndLeavesTheObstacleList) {
  const ObstacleTemplates templates = scene::BuildObstacleTemplates(root, 64, {});
  for (ObjectType kind : {ObjectType::Rock, ObjectType::Box}) {
    SCOPED_TRACE(ToString(kind));
    GameObject* layout = GameObject::Create("LevelObstacles");
    layout->AddComponent<LevelEditorHandler>();
    LayoutObstacle placed;
    placed.objectType = kind;
    placed.position = {1.2f, 0.45f};
    PlaceLayoutObstacles(*layout, {placed}, templates);
    driver.RunFrame();
    ASSERT_EQ(slots->LevelEditorObstacles.size(), 1u);
    ObjectHandler* obstacle = slots->LevelEditorObstacles[0];

    TapButton();
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint({1.2f, 0.45f, 0});
    Tap({screen.x, screen.y});
    StepSeconds(1);
    // The broken obstacle is switched off, not yet destroyed, so the pointer can still be read;
    // the layout holding it is destroyed only after the checks.
    EXPECT_FALSE(obstacle->gameObject()->activeSelf());
    EXPECT_TRUE(slots->LevelEditorObstacles.empty());
    GameObject::Destroy(layout);
  }
}

}  // namespace
}  // namespace game::pieces_test
