#include "game/scenes/game_scene.h"

#include "app/game_start.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/content_catalog.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/grid_manager.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/difficulty/dynamic_difficulty_controller.h"
#include "game/economy/coin_manager.h"
#include "game/effects/vfx_controller.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/interaction_controller.h"
#include "game/play/level_timer.h"
#include "game/play/service_provider.h"
#include "game/play/ui_controller.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "game/ui/sound_manager.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using namespace game;

const ContentCatalog& Content() {
  static const ContentCatalog content = [] {
    ContentCatalog c;
    std::ostringstream errors;
    EXPECT_TRUE(app::LoadGameContent(c, errors)) << errors.str();
    return c;
  }();
  return content;
}

std::vector<engine::Collider2D*> CollidersTagged(const std::string& tag) {
  std::vector<engine::Collider2D*> found;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  for (int i = 0; i < scene->rootCount(); ++i) {
    for (auto* c : scene->GetRoot(i)->GetComponentsInChildren<engine::Collider2D>(true)) {
      if (c->CompareTag(tag)) found.push_back(c);
    }
  }
  return found;
}

class GameSceneTest : public test::EngineTest {
 protected:
  void Start(app::Options options = {}) {
    std::string error;
    ASSERT_TRUE(app::ApplyLevelOption(options, Content(), error)) << error;
    app::StartGame(options, Content(), 32);
  }

  /// Screen point of a world point, for the finger.
  static Vector2 Screen(Vector3 world) {
    const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }

  engine::InputSystem input{driver.runtime()};
  engine::UISystem ui{driver.runtime()};
};

TEST_F(GameSceneTest, EveryLoadPublishesEveryInstanceAndTheContainerTheRulesTest) {
  engine::Ref<EventManager> firstHub;
  for (int load = 0; load < 2; ++load) {  // the restart button reloads the scene
    Start();
    driver.RunFrame();
    const std::vector<std::pair<const char*, const void*>> instances = {
        {"EventManager", EventManager::instance},
        {"LevelController", LevelController::instance},
        {"LevelManager", LevelManager::Instance},
        {"GameManager", GameManager::Instance},
        {"CanvasController", CanvasController::instance},
        {"ScreenManager", ScreenManager::instance},
        {"UIController", UIController::instance},
        {"InteractionController", InteractionController::Instance},
        {"LevelTimer", LevelTimer::Instance},
        {"VFXController", VFXController::Instance},
        {"CircleSlotManager", CircleSlotManager::Instance},
        {"GridManager", GridManager::instance},
        {"ObjectPooling", ObjectPooling::instance},
        {"CoinManager", CoinManager::instance},
        {"DynamicDifficultyController", DynamicDifficultyController::instance},
        {"RemoteConfigManager", RemoteConfigManager::Instance},
        {"SoundManager", SoundManager::instance},
        {"SpriteProvider", ServiceProvider::GetSpriteProvider()},
        {"Camera", engine::Camera::main()},
    };
    for (std::size_t i = 0; i < instances.size(); ++i) {
      ASSERT_NE(instances[i].second, nullptr) << instances[i].first << " on load " << load;
    }
    if (load == 0) {
      firstHub = EventManager::instance;
      engine::SceneManager::LoadScene(kGameSceneBuildIndex);
      EXPECT_FALSE(firstHub);  // the second load's instances are its own
    }
  }

  EXPECT_TRUE(CircleSlotManager::Instance->SpawnPoint &&
              CircleSlotManager::Instance->SpawnContainer);
  EXPECT_NE(GridManager::instance->ExplosionTransform, nullptr);
  EXPECT_NE(InteractionController::Instance->_lineRendererHandler, nullptr);
  EXPECT_NE(UIController::instance->limitLine, nullptr);
  EXPECT_FALSE(VFXController::Instance->TypeObjectPoolDictionary.empty());

  // Two walls whose inner faces leave the held piece's reach (±borderValue) free, a floor under
  // the spawn point and a top boundary above it.
  const float border = InteractionController::Instance->borderValue;
  const float spawnY = CircleSlotManager::Instance->SpawnPoint->position().y;
  const auto walls = CollidersTagged("BG");
  ASSERT_EQ(walls.size(), 2u);
  for (engine::Collider2D* wall : walls) {
    const auto box = wall->bounds();
    EXPECT_TRUE(box.max.x <= -border || box.min.x >= border) << box.min.x << ".." << box.max.x;
    EXPECT_GT(box.max.y, spawnY);
  }
  ASSERT_EQ(CollidersTagged("Floor").size(), 1u);
  EXPECT_LT(CollidersTagged("Floor")[0]->bounds().max.y, spawnY);
  ASSERT_EQ(CollidersTagged("BG_Top").size(), 1u);
  EXPECT_GT(CollidersTagged("BG_Top")[0]->bounds().min.y, spawnY + 0.7f);
}

TEST_F(GameSceneTest, TheLevelAskedForIsGeneratedOneFrameAfterTheStart) {
  for (int level : {1, 3}) {
    app::Options options;
    options.level = level;
    Start(options);
    driver.RunFrame();  // the scene's first frame
    EXPECT_TRUE(UIController::instance->goalImageHandlers.empty());
    driver.RunFrame();

    const Level expected = LevelManager::Instance->GetLevels()[level - 1];
    const auto& icons = UIController::instance->goalImageHandlers;
    ASSERT_EQ(icons.size(), expected.levelData.goals.size()) << "level " << level;
    for (std::size_t i = 0; i < icons.size(); ++i) {
      const Goal& goal = expected.levelData.goals[i];
      EXPECT_EQ(icons[i]->colorType, goal.colorType);
      EXPECT_EQ(icons[i]->ObjectType, goal.objectType);
      EXPECT_EQ(icons[i]->goalText->text, std::to_string(goal.count));
      EXPECT_EQ(icons[i]->transform().parent(), UIController::instance->goalGrid);
    }
    const int moves = UIController::instance->movesCount;
    EXPECT_GT(moves, 0);
    EXPECT_EQ(UIController::instance->movesText->text, std::to_string(moves));
  }

  app::Options past;
  past.level = static_cast<int>(Content().levels().size()) + 1;
  std::string error;
  EXPECT_FALSE(app::ApplyLevelOption(past, Content(), error));
  EXPECT_NE(error.find("--level"), std::string::npos) << error;
}

TEST_F(GameSceneTest, APieceIsHeldAtTheSpawnPointFollowsTheFingerAndDropsIntoTheContainer) {
  Start();
  driver.RunSeconds(2.4);  // generated after two frames, the first piece 2 s later, held 0.25 s on
  CircleSlotManager* spawner = CircleSlotManager::Instance;
  ExplodableMultiObjectHandler* held = spawner->GetCurrentObjectHandler();
  ASSERT_NE(held, nullptr);
  const Vector3 spawn = spawner->SpawnPoint->position();
  EXPECT_NEAR(held->transform().position().x, spawn.x, 1e-3f);
  EXPECT_NEAR(held->transform().position().y, spawn.y, 1e-3f);
  ASSERT_TRUE(InteractionController::Instance->isInteractionReady);

  // Drag far past the right wall: the piece stops with its side at the border.
  const int movesBefore = UIController::instance->movesCount;
  input.Press(engine::PointerSource::Script, 0, Screen(spawn));
  driver.RunFrame();
  input.Drag(engine::PointerSource::Script, 0, Screen(spawn + Vector3{6, 0, 0}));
  driver.RunSeconds(2);
  const float halfWidth =
      held->GetOuterMostObjectHandler()->SizeX() * held->transform().localScale().x / 2;
  const float border = InteractionController::Instance->borderValue;
  EXPECT_NEAR(held->transform().position().x + halfWidth, border, 0.02f);
  input.Release(engine::PointerSource::Script, 0, Screen(spawn + Vector3{6, 0, 0}));
  driver.RunSeconds(3);

  EXPECT_EQ(UIController::instance->movesCount, movesBefore - 1);
  const float floorTop = CollidersTagged("Floor")[0]->bounds().max.y;
  const Vector3 landed = held->GetOuterMostObjectHandler()->transform().position();
  EXPECT_GT(landed.y, floorTop);  // on the floor, not through it
  EXPECT_LT(landed.y, floorTop + halfWidth * 2 + 0.1f);
  float rightWall = 1e9f;
  for (engine::Collider2D* wall : CollidersTagged("BG")) {
    if (wall->bounds().min.x > 0) rightWall = wall->bounds().min.x;
  }
  EXPECT_LT(landed.x + halfWidth, rightWall + 0.02f);      // inside the right wall
  EXPECT_NE(spawner->GetCurrentObjectHandler(), nullptr);  // the next one is held
  EXPECT_NE(spawner->GetCurrentObjectHandler(), held);
}

}  // namespace
