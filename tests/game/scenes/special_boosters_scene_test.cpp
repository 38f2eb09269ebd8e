// The colour-ball, bomb-ball and plane boosters as the game scene wires them.
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "game/boosters/bomb_controller.h"
#include "game/boosters/plane_controller.h"
#include "game/boosters/plane_ui_controller.h"
#include "game/boosters/powerup_manager.h"
#include "game/boosters/rainbow_controller.h"
#include "game/pieces/object_pooling.h"
#include "game/pieces/special_pieces.h"
#include "game/play/circle_slot_manager.h"
#include "tests/game/scenes/scene_test_support.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Level 4 is running before each test body starts, so the tests read the singletons and fields the
// scene has filled in rather than building boosters by hand.
class SpecialBoostersSceneTest : public scene_test::GameSceneTest {
 protected:
  void SetUp() override {
    app::Options options;
    options.level = 4;
    Start(options);
    driver.RunFrames(2);
    // A fatal failure in SetUp skips the test body, so the tests can use the manager without a
    // null check.
    ASSERT_NE(PowerupManager::instance, nullptr);
  }
};

TEST_F(SpecialBoostersSceneTest,
       TheBarHoldsTheBallsAndThePlanesInContentOrderAndTheSpawnerSeesThem) {
  const auto& boosters = PowerupManager::instance->PowerUpsControllers;
  // Checked fatally because the indices below are read without a bounds check.
  ASSERT_EQ(boosters.size(), 4u);
  // Each cast gives null when another controller type sits at that index, so the casts check the
  // bar's order as well as its contents.
  auto* rainbow = dynamic_cast<RainbowController*>(boosters[1]);
  auto* bomb = dynamic_cast<BombController*>(boosters[2]);
  auto* planes = dynamic_cast<PlaneUIController*>(boosters[3]);
  ASSERT_TRUE(rainbow && bomb && planes);
  const CircleSlotManager* spawner = CircleSlotManager::Instance;
  EXPECT_EQ(spawner->_rainbowController.get(), rainbow);
  EXPECT_EQ(spawner->_bombController.get(), bomb);
  ASSERT_TRUE(rainbow->_newRainbowMultiplePrefab);
  EXPECT_TRUE(HasColourBall(*rainbow->_newRainbowMultiplePrefab));
  ASSERT_TRUE(bomb->_newBombPrefab);
  EXPECT_TRUE(HasBombBall(*bomb->_newBombPrefab));
  EXPECT_FALSE(rainbow->_newRainbowMultiplePrefab->gameObject()->activeInHierarchy());
}

TEST_F(SpecialBoostersSceneTest, PlanesWaitBelowTheScreenAndTakeOffFromItsBottomEdge) {
  auto* planes = dynamic_cast<PlaneUIController*>(PowerupManager::instance->PowerUpsControllers[3]);
  ASSERT_NE(planes, nullptr);
  const ObjectPooling* pool = ObjectPooling::instance;
  ASSERT_EQ(pool->_planeControllerPool.size(), 10u);
  const engine::Camera* camera = engine::Camera::main();
  // Screen y is 0 at the bottom edge and grows upwards, so a negative value lies below the visible
  // area.
  const float parked = camera->WorldToScreenPoint(pool->PlaneSpawnPoint()->position()).y;
  EXPECT_LT(parked, 0) << "off the screen";
  ASSERT_EQ(planes->_planeSpawnPoints.size(), 10u);
  ASSERT_EQ(planes->_smokeParticles.size(), 10u);
  // Starts far left of the screen so the first point passes; after that each x must be strictly
  // greater, and two points at the same x would fail.
  float lastX = -1e9f;
  for (const engine::Transform* point : planes->_planeSpawnPoints) {
    const engine::Vector3 screen = camera->WorldToScreenPoint(point->position());
    EXPECT_GT(screen.y, 0);
    EXPECT_LT(screen.y, 60) << "along the bottom edge";
    EXPECT_GT(screen.x, lastX);
    lastX = screen.x;
  }
}

}  // namespace
}  // namespace game
