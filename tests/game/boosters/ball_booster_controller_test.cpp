// The colour-ball and bomb-ball boosters on the pieces' stand: the pools of the shipped templates,
// the special pieces' templates, a held piece at the spawn point and the two boosters' buttons.
#include "game/boosters/ball_booster_controller.h"

#include "engine/store/player_prefs.h"
#include "game/boosters/bomb_controller.h"
#include "game/boosters/powerup_manager.h"
#include "game/boosters/rainbow_controller.h"
#include "game/pieces/special_pieces.h"
#include "game/services/game_data_manager.h"
#include "tests/game/boosters/booster_test_support.h"
#include "tests/game/pieces/piece_test_support.h"
#include "tests/support/analytics_log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game::pieces_test {
namespace {

const Vector3 kSpawnPoint{0, 4, 0};

// The two saved keys are built from the name, so "ColourBall" keeps its count under
// "ColourBallCount", which a test below reads back. Each booster starts with two uses.
BoosterSettings Settings(PowerUpType type, const char* name) {
  return {.PowerUpType = type,
          .Level = 1,
          .Count = 2,
          .UnlockedTitle = name,
          .UnlockedInfo = name,
          .PanelHasKeyName = std::string(name) + "Shown",
          .CountHasKeyName = std::string(name) + "Count"};
}

// Builds a small scene with one pooled template of two rings, the special piece templates and both
// boosters wired to the slots. Tests put pieces in play with Drop, hold the next one with
// HoldNext, then press a booster and look at what the slots hold.
class BallBoosterTest : public PieceTest {
 protected:
  // The pool's templates, by index.
  static constexpr int kTwoRings = 0;

  void SetUp() override {
    PieceTest::SetUp();
    pooling->CreatePool({Template(ObjectShape::Circle, 3, 2)});
    // Must come before the boosters are made, because their setup functions copy the ball
    // templates out of `specials`.
    specials = BuildSpecialPieceTemplates(root, *builder, Content().pieces().layerMaterial, 64);
    GameObject* point = GameObject::Create("SpawnPoint");
    point->transform().SetPosition(kSpawnPoint);
    slots->SpawnPoint = &point->transform();
    GameObject::Create("Boosters")->AddComponent<PowerupManager>();
    data = GameObject::Create("Data")->AddComponent<GameDataManager>();
    rainbow = boosters_test::MakeBooster<RainbowController>(
        Settings(PowerUpType::ColorfulBall, "ColourBall"), {},
        [&](RainbowController& r) { r._newRainbowMultiplePrefab = specials.colourBall; });
    bomb = boosters_test::MakeBooster<BombController>(
        Settings(PowerUpType::BombBall, "BombBall"), {},
        [&](BombController& b) { b._newBombPrefab = specials.bombBall; });
    slots->_rainbowController = rainbow;
    slots->_bombController = bomb;
    driver.RunFrame();
  }

  /// A piece of two rings held at the spawn point, as the spawner holds the next piece.
  ExplodableMultiObjectHandler* HoldNext(std::vector<ColorType> colors) {
    // Spawning alone does not make a piece the waiting one; SetCurrentCircle does, and the
    // boosters swap whatever piece the slots hold. The colours go to the rings in order.
    ExplodableMultiObjectHandler* piece = Spawn(kTwoRings, kSpawnPoint.xy(), std::move(colors));
    slots->SetCurrentCircle(piece);
    return piece;
  }

  SpecialPieceTemplates specials;
  GameDataManager* data = nullptr;
  RainbowController* rainbow = nullptr;
  BombController* bomb = nullptr;
};

TEST_F(BallBoosterTest, ArmingSwapsTheWaitingPieceAndCancellingBringsItBack) {
  // The boosters need something in play to act on; with nothing but colour balls there they would
  // not arm.
  Drop(kTwoRings, {0, 0.6f}, {ColorType::Red, ColorType::Blue});
  struct Case {
    const char* name;
    BallBoosterController* booster;
    bool (*isSpecial)(const ExplodableMultiObjectHandler&);
  };
  for (const Case& c :
       {Case{"colour ball", rainbow, &HasColourBall}, Case{"bomb ball", bomb, &HasBombBall}}) {
    SCOPED_TRACE(c.name);
    ExplodableMultiObjectHandler* waiting = HoldNext({ColorType::Green, ColorType::Yellow});
    // Puts a part of the waiting piece in the input's list first, so that finding the list empty
    // after the press proves that arming cleared it.
    input->BreaksPhysicsList.push_back(waiting->GetAllPhysicsRelatedHandlers()[0]);
    c.booster->OnClick();
    EXPECT_TRUE(input->BreaksPhysicsList.empty()) << "a hidden piece keeps nothing held";
    ExplodableMultiObjectHandler* held = slots->GetCurrentObjectHandler();
    ASSERT_NE(held, waiting);
    EXPECT_TRUE(c.isSpecial(*held));
    // Pool templates are numbered from 0, so -1 marks a piece that came from none of them.
    EXPECT_EQ(held->prefabIndex, -1);
    EXPECT_EQ(held->transform().position(), kSpawnPoint);
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
    // The booster keeps hold of the hidden piece, which is how cancelling can bring back the same
    // object with its colours unchanged.
    EXPECT_EQ(c.booster->TempMultiObjectHandler.get(), waiting);
    EXPECT_TRUE(c.booster->hasProcess);
    EXPECT_TRUE(c.booster->_focusArea->activeSelf());
    EXPECT_TRUE(BasePowerUpController::_isFocused);
    EXPECT_EQ(PowerupManager::instance->GetcurrentPowerUpController(), c.booster);

    // This reference turns false once the object is destroyed, while the plain `held` pointer
    // would be left dangling.
    const engine::Ref<engine::GameObject> special(held->gameObject());
    // A second press on the armed booster cancels it. The frame is run before checking that the
    // special piece is gone.
    c.booster->OnClick();
    driver.RunFrame();
    EXPECT_FALSE(special) << "the special piece is gone";
    EXPECT_EQ(slots->GetCurrentObjectHandler(), waiting);
    EXPECT_TRUE(waiting->gameObject()->activeSelf());
    EXPECT_EQ(waiting->GetAllHandlers()[0]->GetColor(), ColorType::Green);
    EXPECT_EQ(waiting->GetAllHandlers()[1]->GetColor(), ColorType::Yellow);
    EXPECT_FALSE(c.booster->hasProcess);
    EXPECT_FALSE(c.booster->_focusArea->activeSelf());
    EXPECT_FALSE(BasePowerUpController::_isFocused);
    EXPECT_EQ(c.booster->Count, 2) << "cancelling uses nothing";
    // The next case holds a new piece at the same spawn point, so this one is put away first.
    waiting->gameObject()->SetActive(false);
  }
}

TEST_F(BallBoosterTest, TheBoosterIsUsedWhenItsBallEntersPlayAndTheReplacedPieceGivesBack) {
  Drop(kTwoRings, {0, 0.6f}, {ColorType::Red, ColorType::Blue});
  // Starting counts for the colours and the template of the piece about to be replaced. That piece
  // is not played, so each count must rise by one: green 3 to 4, yellow 1 to 2 and the template 4
  // to 5.
  slots->colorValueDictionary[ColorType::Green] = 3;
  slots->colorValueDictionary[ColorType::Yellow] = 1;
  slots->prefabIndexSpawnCountDictionary[kTwoRings] = 4;
  HoldNext({ColorType::Green, ColorType::Yellow});
  rainbow->OnClick();
  EXPECT_EQ(rainbow->Count, 2) << "arming takes nothing";
  test::AnalyticsLog analytics;

  // Letting go of the held ball sends it into play, and only this step uses up the booster and
  // ends the focus.
  slots->GetCurrentObjectHandler()->OnMouseButtonUp();
  EXPECT_EQ(rainbow->Count, 1);
  // The new count is saved as well as held in memory.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ColourBallCount"), 1);
  EXPECT_FALSE(rainbow->hasProcess);
  EXPECT_FALSE(rainbow->_focusArea->activeSelf());
  EXPECT_FALSE(BasePowerUpController::_isFocused);
  EXPECT_EQ(slots->colorValueDictionary.Value(ColorType::Green), 4);
  EXPECT_EQ(slots->colorValueDictionary.Value(ColorType::Yellow), 2);
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary.Value(kTwoRings), 5);
  EXPECT_EQ(data->UsedRainbowCount(), 1);
  EXPECT_EQ(data->UsedBombCount(), 0);
  // Exactly one event is expected, and it names the booster "Rainbow", not "ColourBall" as in the
  // settings above.
  EXPECT_EQ(analytics.Fields("power_up_used"),
            (std::vector<nlohmann::json>{{{"mission_id", "1"},
                                          {"mission_type", "Level"},
                                          {"attempt", 1},
                                          {"power_up_name", "Rainbow"}}}));
}

TEST_F(BallBoosterTest, APressWithoutAWaitingPieceArmsNothing) {
  Drop(kTwoRings, {0, 0.6f}, {ColorType::Red, ColorType::Blue});
  // HoldNext was not called, so there is no piece to swap and the press must leave the slots and
  // the shared focus flag untouched.
  bomb->OnClick();
  EXPECT_FALSE(bomb->hasProcess);
  EXPECT_FALSE(BasePowerUpController::_isFocused);
  EXPECT_EQ(slots->GetCurrentObjectHandler(), nullptr);
}

TEST_F(BallBoosterTest, WhileOneBallIsArmedTheOtherBoosterIgnoresPresses) {
  Drop(kTwoRings, {0, 0.6f}, {ColorType::Red, ColorType::Blue});
  HoldNext({ColorType::Green, ColorType::Yellow});
  rainbow->OnClick();
  ExplodableMultiObjectHandler* ball = slots->GetCurrentObjectHandler();
  // The first ball must stay in place: a second swap would hide it as though it were an ordinary
  // waiting piece.
  bomb->OnClick();
  EXPECT_FALSE(bomb->hasProcess);
  EXPECT_EQ(slots->GetCurrentObjectHandler(), ball);
  EXPECT_TRUE(rainbow->hasProcess);
}

TEST_F(BallBoosterTest, OnlyColourBallsInPlayLeaveBothIdleUnlessAnObstacleIsThere) {
  // Released at once, so the colour ball is in play and no longer waiting when the next piece is
  // held.
  CreateColourBall(*specials.colourBall, {0, 2, 0})->OnMouseButtonUp();
  ExplodableMultiObjectHandler* waiting = HoldNext({ColorType::Red, ColorType::Blue});
  for (BallBoosterController* booster :
       {static_cast<BallBoosterController*>(rainbow), static_cast<BallBoosterController*>(bomb)}) {
    booster->OnClick();
    EXPECT_FALSE(booster->hasProcess) << ToString(booster->PowerUpType);
    EXPECT_EQ(slots->GetCurrentObjectHandler(), waiting);
  }
  ObjectHandler* obstacle = GameObject::Create("Obstacle")->AddComponent<ObjectHandler>();
  slots->LevelEditorObstacles.push_back(obstacle);
  // The colour ball is pressed first on purpose. Once the bomb is armed the other booster ignores
  // presses anyway, so in the reverse order this check would prove nothing about obstacles.
  rainbow->OnClick();
  EXPECT_FALSE(rainbow->hasProcess);
  bomb->OnClick();
  EXPECT_TRUE(bomb->hasProcess) << "the bomb can blast the obstacle";
  EXPECT_TRUE(HasBombBall(*slots->GetCurrentObjectHandler()));
}

}  // namespace
}  // namespace game::pieces_test
