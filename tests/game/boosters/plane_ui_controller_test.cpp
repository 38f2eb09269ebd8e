// The plane booster on the pieces' stand: pieces on the floor, the plane pool's template and
// parking spot, ten launch points with their smoke, and the booster's button.
#include "game/boosters/plane_ui_controller.h"

#include "game/boosters/plane_controller.h"
#include "game/boosters/plane_template.h"
#include "game/boosters/powerup_manager.h"
#include "game/services/game_data_manager.h"
#include "tests/game/boosters/booster_test_support.h"
#include "tests/game/pieces/piece_test_support.h"
#include "tests/support/analytics_log.h"
#include "tests/support/sound_log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game::pieces_test {
namespace {

// Adds the booster's button and its launch points to the piece world, so that one OnClick runs a
// whole wave against pieces lying on the floor.
class PlaneBoosterTest : public PieceTest {
 protected:
  // The pool's templates, by index.
  static constexpr int kOneRing = 0;

  // The plane template and the parking spot are set before the frame at the end, since the plane
  // pool is made during that frame.
  void SetUp() override {
    PieceTest::SetUp();
    pooling->CreatePool({Template(ObjectShape::Circle, 3, 1)});
    GameObject* parking = GameObject::Create("Plane Spawn Point");
    parking->transform().SetPosition({0, -8, 0});
    pooling->_planeSpawnPoint = &parking->transform();
    pooling->_planeControllerPrefab = BuildPlaneTemplate(root);
    GameObject::Create("Boosters")->AddComponent<PowerupManager>();
    data = GameObject::Create("Data")->AddComponent<GameDataManager>();
    planes = boosters_test::MakeBooster<PlaneUIController>(
        {.PowerUpType = PowerUpType::Plane,
         .Level = 1,
         .Count = 2,
         .UnlockedTitle = "Planes",
         .UnlockedInfo = "Planes",
         .PanelHasKeyName = "PlanesShown",
         .CountHasKeyName = "PlanesCount"},
        {}, [&](PlaneUIController& p) {
          // The ten points run from x = -4.5 to 4.5 in steps of 1. Point and smoke are pushed in
          // the same turn, so both lists keep matching indices, and each smoke starts inactive so
          // that SmokeShown counts only those a launch turned on.
          for (int i = 0; i < 10; ++i) {
            GameObject* point = GameObject::Create("Launch");
            point->transform().SetPosition({-4.5f + i, -3, 0});
            p._planeSpawnPoints.push_back(&point->transform());
            GameObject* smoke = GameObject::Create("Smoke", point);
            smoke->SetActive(false);
            p._smokeParticles.push_back(&smoke->transform());
          }
        });
    driver.RunFrame();
  }

  /// One-ring pieces resting in a row on the floor.
  void PiecesOnTheFloor(int count) {
    // The row starts at x = -8.8 with 1.6 between pieces, so twelve of them end at 8.8 and lie
    // centred on the floor.
    for (int i = 0; i < count; ++i) {
      Drop(kOneRing, {-8.8f + 1.6f * static_cast<float>(i), 0.6f}, {ColorType::Red});
    }
    StepSeconds(1);
  }
  // Needs the pool to exist; it counts the active planes, since parked ones are inactive.
  int Flying() const {
    int flying = 0;
    for (const PlaneController* plane : pooling->_planeControllerPool) {
      if (plane->gameObject()->activeSelf()) ++flying;
    }
    return flying;
  }
  // A smoke counts by its own active flag, so the total keeps growing during a wave as long as
  // none is turned off again.
  int SmokeShown() const {
    int shown = 0;
    for (const engine::Transform* smoke : planes->_smokeParticles) {
      if (smoke->gameObject()->activeSelf()) ++shown;
    }
    return shown;
  }

  GameDataManager* data = nullptr;
  PlaneUIController* planes = nullptr;
};

// Follows one wave along its timeline: launches at 0, 0.1 and 0.2 seconds, the input focus
// released about a second after the last one, and a new press possible about a second after that.
TEST_F(PlaneBoosterTest, APressLaunchesOnePlaneAPartATenthOfASecondApart) {
  test::SoundLog sounds;
  ASSERT_EQ(pooling->_planeControllerPool.size(), 10u) << "the pool is made on the first frame";
  PiecesOnTheFloor(3);
  // The log is opened just before the press, so it holds only what the presses themselves report.
  test::AnalyticsLog analytics;
  planes->OnClick();
  EXPECT_EQ(planes->Count, 1) << "taken at once";
  EXPECT_FALSE(planes->hasProcess) << "planes never arm";
  EXPECT_FALSE(BasePowerUpController::_isFocused);
  EXPECT_EQ(data->UsedAirplaneCount(), 1);
  EXPECT_TRUE(input->isPowerupFocus) << "the held piece stays put while they take off";
  EXPECT_EQ(Flying(), 1);
  EXPECT_EQ(SmokeShown(), 1);
  driver.RunSeconds(0.1);
  EXPECT_EQ(Flying(), 2);
  driver.RunSeconds(0.1);
  EXPECT_EQ(Flying(), 3);
  EXPECT_EQ(SmokeShown(), 3);
  // Half a second after the press a fourth launch would long have happened, so a count of 3 shows
  // that the wave ended with the parts.
  driver.RunSeconds(0.3);
  EXPECT_EQ(sounds.Count("plane_launch"), 3) << "three parts, three planes";

  // This press falls into the running wave, while _canSpawnPlane is still false, so neither the
  // count nor the usage total moves. The single analytics record checked below confirms that it
  // was not reported either.
  planes->OnClick();
  EXPECT_EQ(planes->Count, 1) << "a press during the wave uses nothing";
  EXPECT_EQ(data->UsedAirplaneCount(), 1);
  EXPECT_EQ(analytics.Fields("power_up_used"),
            (std::vector<nlohmann::json>{{{"mission_id", "1"},
                                          {"mission_type", "Level"},
                                          {"attempt", 1},
                                          {"power_up_name", "Plane"}}}));
  // The clock now stands at about 1.3 seconds, past 0.2 + 1, so the focus is free while the button
  // is still locked. After one more second, at about 2.3, the lock is gone as well.
  driver.RunSeconds(0.8);
  EXPECT_FALSE(input->isPowerupFocus) << "a second after the last launch";
  EXPECT_FALSE(planes->_canSpawnPlane);
  driver.RunSeconds(1);
  EXPECT_TRUE(planes->_canSpawnPlane);
}

// Twelve one-ring pieces offer twelve parts, more than the limit of ten. Ten launches 0.1 seconds
// apart need about 0.9 seconds, so two seconds leave time for an eleventh to show up.
TEST_F(PlaneBoosterTest, ManyPartsLaunchTenPlanes) {
  test::SoundLog sounds;
  PiecesOnTheFloor(12);
  planes->OnClick();
  driver.RunSeconds(2);
  EXPECT_EQ(SmokeShown(), 10);
  EXPECT_EQ(sounds.Count("plane_launch"), 10);
}

}  // namespace
}  // namespace game::pieces_test
