#include "game/scenes/game_scene.h"

#include "app/game_start.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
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
#include "game/ui/button_handler.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "game/ui/settings_manager.h"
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

bool IsUnder(const engine::Transform& element, const engine::Transform* ancestor) {
  for (const engine::Transform* t = &element; t; t = t->parent()) {
    if (t == ancestor) return true;
  }
  return false;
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

  /// A finger taps the middle of `element` (after a frame for the layout).
  void Tap(const engine::GameObject& element) {
    driver.RunFrame();
    const auto corners = element.GetComponent<engine::RectTransform>()->GetWorldCorners();
    const Vector2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    input.Press(engine::PointerSource::Script, 0, middle);
    driver.RunFrame();
    input.Release(engine::PointerSource::Script, 0, middle);
    driver.RunFrame();
  }

  static engine::GameObject& Child(const engine::Transform* popup, const std::string& name) {
    engine::GameObject* found = popup ? popup->gameObject()->Find(name) : nullptr;
    if (!found) ADD_FAILURE() << "no " << name;
    return found ? *found : *popup->gameObject();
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

TEST_F(GameSceneTest, EveryGameplayPopupIsWiredClosedAndUnderTheGameplayCanvas) {
  Start();
  driver.RunFrame();
  const ScreenManager& screens = *ScreenManager::instance;
  ASSERT_NE(screens.GameCanvas, nullptr);
  struct Popup {
    const char* name;
    engine::GameObject* panel;
    engine::Transform* body;
    ButtonHandler* back;
  };
  const Popup popups[] = {
      {"red line offer", screens.failRedlinePanel, screens.failRedlinePopup, nullptr},
      {"moves offer", screens.failMovePanel, screens.failMovePopup, nullptr},
      {"combined offer", screens.failRedLineMovePanel, screens.failRedLineMovePopup, nullptr},
      {"settings", screens.settingsPanel, screens.settingsPopup, screens.settingsBackButton},
      {"shop", screens.shopPanel, screens.shopPopup, screens.shopBackButton},
      {"booster shop", screens.boosterShopPanel, screens.boosterShopPopup, nullptr},
      {"no connection", screens.NoConnectionPanel, screens.NoConnectionPopup,
       screens.NoConnectionBackButton},
  };
  for (const Popup& popup : popups) {
    SCOPED_TRACE(popup.name);
    ASSERT_TRUE(popup.panel && popup.body);
    EXPECT_EQ(popup.panel->parent(), screens.GameCanvas);
    EXPECT_EQ(popup.body->gameObject()->parent(), popup.panel);
    EXPECT_FALSE(popup.panel->activeSelf());
    EXPECT_EQ(popup.body->localScale(), Vector3{});
    if (popup.back) {
      EXPECT_NE(popup.back->GetComponent<engine::Button>(), nullptr);
    }
  }
  const CanvasController& canvas = *CanvasController::instance;
  const engine::Text* costs[] = {canvas.redlineContinueCostText, canvas.moveContinueCostText,
                                 canvas.redLineMoveContinueCostText};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(costs[i], nullptr) << popups[i].name;
    EXPECT_TRUE(IsUnder(costs[i]->transform(), popups[i].body)) << popups[i].name;
  }
  const SettingsManager& settings = *SettingsManager::instance;
  const std::vector<const void*> switches = {
      settings._gameSoundToggle,  settings._gameVibrationToggle, settings._gameSoundOnText,
      settings._gameSoundOffText, settings._gameVibrationOnText, settings._gameVibrationOffText};
  for (std::size_t i = 0; i < switches.size(); ++i) EXPECT_NE(switches[i], nullptr) << i;
  EXPECT_EQ(settings._mainMenuSoundToggle, nullptr);
  ASSERT_NE(UIController::instance->settings, nullptr);
  EXPECT_NE(UIController::instance->settings->GetComponent<engine::Button>(), nullptr);
}

TEST_F(GameSceneTest, RunningOutOfMovesOffersAContinueThatThe500CoinButtonPays) {
  Start();
  driver.RunSeconds(2.4);  // the level is generated and its first piece held
  UIController* moves = UIController::instance;
  ScreenManager* screens = ScreenManager::instance;
  CanvasController* canvas = CanvasController::instance;
  ASSERT_TRUE(moves->hasMoveCount);
  canvas->SetCurrency(500);

  moves->movesCount = 1;
  moves->AddMovesCount(-1);  // the last move; nothing moves, so the board is at rest at once
  driver.RunSeconds(1);
  EXPECT_EQ(screens->lastScreen, ScreenType::FAIL_MOVE);
  EXPECT_TRUE(screens->failMovePanel->activeSelf());
  EXPECT_EQ(screens->failMovePopup->localScale(), Vector3::One());
  EXPECT_FALSE(screens->finishPanel->activeSelf());
  EXPECT_EQ(canvas->moveContinueCostText->text, "500");
  EXPECT_EQ(engine::Time::TimeScale(), 0);

  Tap(Child(screens->failMovePopup, "Continue Button"));
  EXPECT_EQ(canvas->Currency(), 0);
  EXPECT_EQ(moves->movesCount, 5);
  EXPECT_EQ(canvas->CurrentContinueCount(), 1);
  EXPECT_EQ(screens->lastScreen, ScreenType::GAME);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  driver.RunSeconds(0.5);
  EXPECT_FALSE(screens->failMovePanel->activeSelf());
  EXPECT_FALSE(screens->finishPanel->activeSelf());
}

TEST_F(GameSceneTest, TheHudSettingsButtonOpensSwitchesThatSaveAndABackButtonThatResumes) {
  Start();
  driver.RunSeconds(2.4);  // the entrance has popped the top bar in
  ScreenManager* screens = ScreenManager::instance;
  Tap(*UIController::instance->settings->gameObject());
  driver.RunSeconds(0.4);
  ASSERT_EQ(screens->lastScreen, ScreenType::SETTINGS);
  EXPECT_TRUE(screens->settingsPanel->activeSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 0);

  const SettingsManager& settings = *SettingsManager::instance;
  struct Switch {
    const char* row;
    const char* key;
    engine::RectTransform* knob;
  };
  for (const Switch& s : {Switch{"Sound Row", "Sound", settings._gameSoundToggle},
                          Switch{"Vibration Row", "Vibration", settings._gameVibrationToggle}}) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(s.knob->anchoredPosition().x, SettingsManager::_toggleOnPosition);
    Tap(*Child(screens->settingsPopup, s.row).Find("Switch"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(s.key), 0);
    EXPECT_EQ(s.knob->anchoredPosition().x, SettingsManager::_toggleOffPosition);
  }

  Tap(*screens->settingsBackButton->gameObject());
  EXPECT_EQ(screens->lastScreen, ScreenType::GAME);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  driver.RunSeconds(0.5);
  EXPECT_FALSE(screens->settingsPanel->activeSelf());
}

}  // namespace
