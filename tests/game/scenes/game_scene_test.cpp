/*
 * Runs the game scene on the shipped content and drives it like a player, with scripted pointers,
 * screen changes and simulated time. A test typically calls Start, runs frames until the state it
 * needs is reached, acts, then reads the published instances, the UI objects and the saved
 * preferences. The waits matter: the level appears on the second frame and the first piece is held
 * after roughly 2.25 s, hence the many runs of 2.4 s. A reload replaces scene objects such as the
 * EventManager, so tests that reload use engine::Ref or fetch instances again.
 */
#include "game/scenes/game_scene.h"

#include "app/game_start.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/boosters/tutorial_manager.h"
#include "game/core/content_catalog.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/global_variables.h"
#include "game/core/grid_manager.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/difficulty/dynamic_difficulty_controller.h"
#include "game/economy/coin_manager.h"
#include "game/effects/vfx_controller.h"
#include "game/lives/heart_countdown_manager.h"
#include "game/pieces/editor_sprite_container.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/interaction_controller.h"
#include "game/play/level_timer.h"
#include "game/play/service_provider.h"
#include "game/play/ui_controller.h"
#include "game/scenes/hud_labels.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/button_handler.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/confetti.h"
#include "game/ui/goals_left_row.h"
#include "game/ui/level_hint_controller.h"
#include "game/ui/loading_popup.h"
#include "game/ui/main_menu_manager.h"
#include "game/ui/music_player.h"
#include "game/ui/nav_bar_button.h"
#include "game/ui/nav_bar_manager.h"
#include "game/ui/nav_bar_view.h"
#include "game/ui/placeholder_nav_bar_screen.h"
#include "game/ui/screen_manager.h"
#include "game/ui/settings_manager.h"
#include "game/ui/sound_manager.h"
#include "game/ui/stage_level_handler.h"
#include "tests/game/scenes/scene_test_support.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using namespace game;

using scene_test::Content;

// Searches below each root, inactive objects included. An unused tag gives an empty list, not a
// failure.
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

// Climbs the parents from the element itself, so an element counts as under itself. A null
// ancestor gives false, because the loop ends before it would compare null.
bool IsUnder(const engine::Transform& element, const engine::Transform* ancestor) {
  for (const engine::Transform* t = &element; t; t = t->parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

using GameSceneTest = scene_test::GameSceneTest;

/// Every sprite the loaded scene holds in its renderers, images, masks, particles, piece sprite
/// lists, goal pictures and hint pictures.
std::set<std::shared_ptr<engine::Sprite>> ScenePictures() {
  // A set, so a sprite shared by many renderers is checked once. The shared pointers also keep the
  // sprites alive while the caller goes through them.
  std::set<std::shared_ptr<engine::Sprite>> sprites;
  // Unset sprite slots are normal, for example a renderer without a shadow, and are left out.
  const auto add = [&](const std::shared_ptr<engine::Sprite>& sprite) {
    if (sprite) sprites.insert(sprite);
  };
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  for (int i = 0; i < scene->rootCount(); ++i) {
    const engine::GameObject* root = scene->GetRoot(i);
    // The `true` here and below includes inactive objects, so closed popups and hidden panels
    // contribute their pictures too.
    for (auto* r : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      add(r->sprite);
      add(r->shadow);
    }
    for (auto* image : root->GetComponentsInChildren<engine::Image>(true)) add(image->sprite);
    for (auto* mask : root->GetComponentsInChildren<engine::SpriteMask>(true)) add(mask->sprite);
    for (auto* p : root->GetComponentsInChildren<engine::ParticleSystem>(true)) add(p->sprite);
    for (auto* lists : root->GetComponentsInChildren<EditorSpriteContainer>(true)) {
      for (const auto* list : {&lists->DefaultCircleSprites, &lists->WoodTriangleSprites,
                               &lists->TriangleSmallWoodPartSprites, &lists->ShadowSprites}) {
        for (const auto& sprite : *list) add(sprite);
      }
    }
    for (auto* hints : root->GetComponentsInChildren<LevelHintController>(true)) {
      for (const auto& sprite : hints->hintSprites) add(sprite);
    }
  }
  // The goal pictures come from a global table, not from the scene's objects, so the walk above
  // would not reach them by itself.
  for (const auto& [colour, sprite] : GlobalVariables::GoalImages()) add(sprite);
  return sprites;
}

// Pictures are drawn when first shown, so a run that shows nothing never draws them: the layout
// and the physics read their sizes before that, and must read the sizes they will have.
TEST_F(GameSceneTest, EveryPictureHasTheSizeBeforeItIsDrawnThatItHasOnceDrawn) {
  app::Options options;
  options.level = 30;  // every element of the game together
  Start(options);
  driver.RunFrames(2);
  // Capturing starts after the scene has run, so the log holds errors from the drawing forced
  // below.
  test::LogCapture log(engine::LogLevel::Error);
  const auto sprites = ScenePictures();
  // Guards against a walk that finds next to nothing, which would let the loop pass without
  // testing much.
  EXPECT_GT(sprites.size(), 100u);
  for (const auto& sprite : sprites) {
    // Must be read before bitmap(), which draws the picture. Read afterwards, it would compare the
    // drawn size with itself.
    const engine::Vector2 size = sprite->size();
    const engine::Bitmap& drawn = sprite->image().bitmap();
    EXPECT_EQ(drawn.width, sprite->image().width()) << sprite->name();
    EXPECT_EQ(drawn.height, sprite->image().height()) << sprite->name();
    EXPECT_EQ(sprite->size(), size) << sprite->name();
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Goes through the same checks on two loads, then examines the container of the second one: its
// walls, floor and top boundary against the spawn point and the reach of a held piece.
TEST_F(GameSceneTest, EveryLoadPublishesEveryInstanceAndTheContainerTheRulesTest) {
  // A Ref turns false when its object is destroyed, which a raw pointer could not show.
  engine::Ref<EventManager> firstHub;
  for (int load = 0; load < 2; ++load) {  // the restart button reloads the scene
    Start();
    driver.RunFrame();
    // Built anew on each pass, because the static pointers name other objects after a load. The
    // names serve the failure message.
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
      // The load takes effect before the call returns, so the old hub can be tested on the next
      // line without running a frame.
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
    // A wall must lie wholly beyond one side of the reach. With a border of 2, a wall from 2.1 to
    // 2.5 passes and one from 1.9 to 2.3 fails.
    EXPECT_TRUE(box.max.x <= -border || box.min.x >= border) << box.min.x << ".." << box.max.x;
    EXPECT_GT(box.max.y, spawnY);
  }
  ASSERT_EQ(CollidersTagged("Floor").size(), 1u);
  EXPECT_LT(CollidersTagged("Floor")[0]->bounds().max.y, spawnY);
  ASSERT_EQ(CollidersTagged("BG_Top").size(), 1u);
  // Asks for at least 0.7 units of clearance between the spawn point and the underside of the top
  // boundary.
  EXPECT_GT(CollidersTagged("BG_Top")[0]->bounds().min.y, spawnY + 0.7f);
}

// Uses the levels on either side of the limit, so a limit moved by one in either direction fails.
TEST_F(GameSceneTest, FromLevelFiveTheWinPanelOffersDoubleCoinsBesideNext) {
  for (int level : {4, 5}) {
    SCOPED_TRACE(level);
    app::Options options;
    options.level = level;
    Start(options);
    driver.RunFrame();
    CanvasController* canvas = CanvasController::instance;
    ASSERT_TRUE(canvas->nextButton && canvas->doubleCoinButton && canvas->finishCoinImage);
    // The panels are switched on directly instead of winning a level. The frame that follows lets
    // the new objects run before their state and corners are read.
    canvas->finishPanel->SetActive(true);
    canvas->winPanel->SetActive(true);
    driver.RunFrame();

    engine::Button* doubled = canvas->doubleCoinButton.get();
    EXPECT_EQ(doubled->gameObject()->activeInHierarchy(), level >= 5);
    EXPECT_TRUE(doubled->IsInteractable()) << "the ads manager pays the double for a video";
    // At level 4 the double button is hidden, so there is no pair to compare.
    if (level < 5) continue;
    // Corner 0 is the bottom left and corner 2 the top right, so the check below sets the right
    // edge of one button against the left edge of the other.
    const auto next = canvas->nextButton->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto twice = doubled->GetComponent<engine::RectTransform>()->GetWorldCorners();
    EXPECT_LT(next[2].x, twice[0].x) << "side by side without overlapping";
    EXPECT_FLOAT_EQ(next[0].y, twice[0].y);
  }
}

// Wins the level by hand, then samples the panel frame by frame for three seconds to judge how its
// animation unfolds as well as where it ends.
TEST_F(GameSceneTest, TheWinPanelComesInPopsItsStarsInTurnAndCountsItsCoinsIntoTheCounter) {
  Start();
  driver.RunSeconds(2.4);  // the level is generated and its first piece held
  CanvasController* canvas = CanvasController::instance;
  const float before = canvas->Currency();
  // No goal was really met, so the flag is set by hand before the level is finished as won.
  UIController::instance->isLevelCompleted = true;  // the goals check saw every goal met
  EventManager::instance->FinishLevel(true);
  // Waits for the panel itself with an upper limit, since the checks below must catch it just as
  // it appears, still small.
  ASSERT_TRUE(driver.RunUntil([&] { return canvas->winPanel->activeInHierarchy(); }, 600));

  const int reward = CoinManager::LevelReward();
  // The balance is paid at once while the counter lags behind. With 100 coins before and a reward
  // of 50, Currency reads 150 while the counter still shows 100.
  EXPECT_EQ(canvas->Currency(), before + static_cast<float>(reward)) << "paid as the panel shows";
  const auto* counter = canvas->finishPanel->Find("Coin Panel")->GetComponent<CoinCounterText>();
  ASSERT_NE(counter, nullptr);
  EXPECT_TRUE(counter->gameObject()->activeInHierarchy()) << "over the dimmed HUD";
  EXPECT_EQ(counter->Shown(), before) << "the reward is still to fly in";
  EXPECT_LT(canvas->winPanel->transform().localScale().x, 0.5f) << "the panel comes in";

  const char* names[] = {"Star Left", "Star Middle", "Star Right"};
  std::vector<engine::Transform*> stars;
  for (const char* name : names) stars.push_back(&canvas->winPanel->Find(name)->transform());
  // -1 stands for a star not seen yet, so a star that never shows fails the check for 0 or more.
  std::vector<int> poppedAt(stars.size(), -1);  ///< the frame each star first shows
  std::vector<float> shown = {counter->Shown()};
  for (int frame = 0; frame < 180; ++frame) {  // 3 s
    driver.RunFrame();
    for (std::size_t i = 0; i < stars.size(); ++i) {
      // Records the first frame only. The small threshold tells a star that has begun to grow from
      // one still at scale zero.
      if (poppedAt[i] < 0 && stars[i]->localScale().x > 0.05f) poppedAt[i] = frame;
    }
    // Stores changes only: readings of 100, 100, 110, 110, 120 become 100, 110, 120. The size of
    // the list is then the number of steps, plus the starting value.
    if (counter->Shown() != shown.back()) shown.push_back(counter->Shown());
  }

  EXPECT_EQ(canvas->winPanel->transform().localScale(), Vector3::One());
  for (std::size_t i = 0; i < stars.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_GE(poppedAt[i], 0);
    if (i > 0) {
      // More than 5 frames apart, about 0.08 s at 60 frames a second, so stars popping together
      // would fail.
      EXPECT_GT(poppedAt[i], poppedAt[i - 1] + 5) << "one after another";
    }
    EXPECT_EQ(stars[i]->localScale(), Vector3::One()) << "settled at full size";
  }
  // Up in steps as the coins land, never down, ending at the saved balance.
  EXPECT_GT(shown.size(), 5u);
  // Sorted means no step down: 100, 120, 110 would fail even though it ends higher than it began.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown.back(), canvas->Currency());
  EXPECT_EQ(counter->GetComponentInChildren<engine::Text>()->text,
            CoinCounterText::Format(canvas->Currency()));
  // Checked again after the flight, to catch landing coins that add to the balance a second time.
  EXPECT_EQ(canvas->Currency(), before + static_cast<float>(reward)) << "paid once";
  const auto* confetti = canvas->finishConfetties->GetComponent<Confetti>();
  ASSERT_NE(confetti, nullptr);
  EXPECT_TRUE(canvas->finishConfetties->activeInHierarchy());
}

// Pins down the timing, no goal icons after the first frame and the full set after the second, and
// then compares each icon with the level's data.
TEST_F(GameSceneTest, TheLevelAskedForIsGeneratedOneFrameAfterTheStart) {
  for (int level : {1, 3}) {
    app::Options options;
    options.level = level;
    Start(options);
    driver.RunFrame();  // the scene's first frame
    EXPECT_TRUE(UIController::instance->goalImageHandlers.empty());
    driver.RunFrame();

    // Levels are numbered from 1 but listed from 0, so level 3 is entry 2.
    const Level expected = LevelManager::Instance->GetLevels()[level - 1];
    const auto& icons = UIController::instance->goalImageHandlers;
    // Fatal, because the loop below reads icons and goals by the same index.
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
  // The first number past the last level. The option must be refused with an error that mentions
  // --level.
  past.level = static_cast<int>(Content().levels().size()) + 1;
  std::string error;
  EXPECT_FALSE(app::ApplyLevelOption(past, Content(), store, error));
  EXPECT_NE(error.find("--level"), std::string::npos) << error;
}

// Plays one whole turn with a scripted finger: hold, drag beyond the wall, release, fall, and the
// next piece taking its place.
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
  // A frame between press and drag, so the game sees the press at the spawn point before the
  // pointer moves away.
  driver.RunFrame();
  input.Drag(engine::PointerSource::Script, 0, Screen(spawn + Vector3{6, 0, 0}));
  // The piece follows the finger over time, so it needs a while to reach the border.
  driver.RunSeconds(2);
  // The size is that of the outermost ring, scaled by its holder: a ring 1.1 wide at scale 1 gives
  // 0.55.
  const float halfWidth =
      held->GetOuterMostObjectHandler()->SizeX() * held->transform().localScale().x / 2;
  const float border = InteractionController::Instance->borderValue;
  EXPECT_NEAR(held->transform().position().x + halfWidth, border, 0.02f);
  // Released at the same far point, so the piece drops from the border, its closest position to
  // the wall.
  input.Release(engine::PointerSource::Script, 0, Screen(spawn + Vector3{6, 0, 0}));
  driver.RunSeconds(3);

  // A drop costs exactly one move; dragging costs none.
  EXPECT_EQ(UIController::instance->movesCount, movesBefore - 1);
  const float floorTop = CollidersTagged("Floor")[0]->bounds().max.y;
  const Vector3 landed = held->GetOuterMostObjectHandler()->transform().position();
  EXPECT_GT(landed.y, floorTop);  // on the floor, not through it
  // Together these bounds allow a resting centre up to one diameter above the floor, plus a little
  // slack. With the floor at -5 and a half width of 0.55, that is between -5 and -3.8.
  EXPECT_LT(landed.y, floorTop + halfWidth * 2 + 0.1f);
  // Starts far away and is replaced by the inner face of the wall on the positive side, the one
  // the piece was dragged towards.
  float rightWall = 1e9f;
  for (engine::Collider2D* wall : CollidersTagged("BG")) {
    if (wall->bounds().min.x > 0) rightWall = wall->bounds().min.x;
  }
  EXPECT_LT(landed.x + halfWidth, rightWall + 0.02f);      // inside the right wall
  EXPECT_NE(spawner->GetCurrentObjectHandler(), nullptr);  // the next one is held
  // Not null is not enough: the dropped piece must also have been let go, or it could not be a
  // different one.
  EXPECT_NE(spawner->GetCurrentObjectHandler(), held);
}

// Checks the popups' wiring from one table, so a new gameplay popup needs just a row here. Nothing
// is opened; the test looks at the state after the first frame.
TEST_F(GameSceneTest, EveryGameplayPopupIsWiredClosedAndUnderTheGameplayCanvas) {
  Start();
  driver.RunFrame();
  const ScreenManager& screens = *ScreenManager::instance;
  // The booster bar's top layer: a popup covers its hand and raised buttons.
  const auto* hand =
      TutorialManager::instance->hand->gameObject()->GetComponentInParent<engine::Canvas>();
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(screens.GameCanvas, nullptr);
  // `back` is null for popups with no back button to check, and the loop then skips that part.
  struct Popup {
    const char* name;
    engine::GameObject* panel;
    engine::Transform* body;
    ButtonHandler* back;
  };
  // The three offers must stay first and in this order, because the cost texts below are matched
  // to them by index.
  const Popup popups[] = {
      {"red line offer", screens.failRedlinePanel.get(), screens.failRedlinePopup.get(), nullptr},
      {"moves offer", screens.failMovePanel.get(), screens.failMovePopup.get(), nullptr},
      {"combined offer", screens.failRedLineMovePanel.get(), screens.failRedLineMovePopup.get(),
       nullptr},
      {"settings", screens.settingsPanel.get(), screens.settingsPopup.get(),
       screens.settingsBackButton.get()},
      {"shop", screens.shopPanel.get(), screens.shopPopup.get(), screens.shopBackButton.get()},
      {"booster shop", screens.boosterShopPanel.get(), screens.boosterShopPopup.get(), nullptr},
      {"no connection", screens.NoConnectionPanel.get(), screens.NoConnectionPopup.get(),
       screens.NoConnectionBackButton.get()},
  };
  for (const Popup& popup : popups) {
    SCOPED_TRACE(popup.name);
    ASSERT_TRUE(popup.panel && popup.body);
    EXPECT_EQ(popup.panel->parent(), screens.GameCanvas);
    const auto* own = popup.panel->GetComponent<engine::Canvas>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->overrideSorting);
    // Strictly greater, since an equal order would not settle which of the two canvases is drawn
    // on top.
    EXPECT_GT(own->sortingOrder, hand->sortingOrder);
    EXPECT_EQ(popup.body->gameObject()->parent(), popup.panel);
    EXPECT_FALSE(popup.panel->activeSelf());
    // A closed popup rests at scale zero, the state from which it pops in, besides having its
    // panel switched off.
    EXPECT_EQ(popup.body->localScale(), Vector3{});
    if (popup.back) {
      EXPECT_NE(popup.back->GetComponent<engine::Button>(), nullptr);
    }
  }
  const CanvasController& canvas = *CanvasController::instance;
  // Same order as the first three rows of `popups`, so that a text wired to the wrong offer fails
  // below.
  const engine::Text* costs[] = {canvas.redlineContinueCostText.get(),
                                 canvas.moveContinueCostText.get(),
                                 canvas.redLineMoveContinueCostText.get()};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(costs[i], nullptr) << popups[i].name;
    EXPECT_TRUE(IsUnder(costs[i]->transform(), popups[i].body)) << popups[i].name;
  }
  const SettingsManager& settings = *SettingsManager::instance;
  // Held as void pointers because toggles and texts differ in type and only null matters here.
  const std::vector<const void*> switches = {
      settings._gameSoundToggle.get(),     settings._gameVibrationToggle.get(),
      settings._gameSoundOnText.get(),     settings._gameSoundOffText.get(),
      settings._gameVibrationOnText.get(), settings._gameVibrationOffText.get()};
  for (std::size_t i = 0; i < switches.size(); ++i) EXPECT_NE(switches[i], nullptr) << i;
  ASSERT_NE(UIController::instance->settings, nullptr);
  EXPECT_NE(UIController::instance->settings->GetComponent<engine::Button>(), nullptr);
}

// Follows the continue offer from the last move to the paid return, with the game's clock stopped
// in between.
TEST_F(GameSceneTest, RunningOutOfMovesOffersAContinueThatThe500CoinButtonPays) {
  Start();
  driver.RunSeconds(2.4);  // the level is generated and its first piece held
  UIController* moves = UIController::instance;
  ScreenManager* screens = ScreenManager::instance;
  CanvasController* canvas = CanvasController::instance;
  ASSERT_TRUE(moves->hasMoveCount);
  // Exactly the price, so that the payment must leave 0.
  canvas->SetCurrency(500);

  moves->movesCount = 1;
  moves->AddMovesCount(-1);  // the last move; nothing moves, so the board is at rest at once
  // The notice of the wait for the board to settle speaks of a used-up count, not of a move left.
  ASSERT_TRUE(canvas->chekingLastMove->gameObject()->activeSelf());
  // The count and the notice are read at once, before the offer covers them.
  EXPECT_EQ(moves->movesText->text, "0");
  EXPECT_EQ(canvas->chekingLastMove->text, "No moves left!");
  // Enough for the check of the last move to end and the offer to reach full size.
  driver.RunSeconds(1);
  EXPECT_EQ(screens->lastScreen, ScreenType::FAIL_MOVE);
  EXPECT_TRUE(screens->failMovePanel->activeSelf());
  EXPECT_EQ(screens->failMovePopup->localScale(), Vector3::One());
  EXPECT_FALSE(screens->finishPanel->activeSelf());
  EXPECT_EQ(canvas->moveContinueCostText->text, "500");
  // The game is frozen under the offer, yet the popup above has grown to full size, so its
  // animation does not depend on the scaled time.
  EXPECT_EQ(engine::Time::TimeScale(), 0);

  Tap(Child(screens->failMovePopup.get(), "Continue Button"));
  EXPECT_EQ(canvas->Currency(), 0);
  // The count was 0, so the 5 are the moves bought. The continue is also counted, towards the
  // maximum that limits further offers.
  EXPECT_EQ(moves->movesCount, 5);
  EXPECT_EQ(canvas->CurrentContinueCount(), 1);
  EXPECT_EQ(screens->lastScreen, ScreenType::GAME);
  // The clock runs again at the tap, before the popup has finished closing; the half second below
  // is for that.
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  driver.RunSeconds(0.5);
  EXPECT_FALSE(screens->failMovePanel->activeSelf());
  EXPECT_FALSE(screens->finishPanel->activeSelf());
}

// Takes three ways of losing through to the result. In two the player declines an offer by its
// close button, and in the third no continues are left, so the result comes directly.
TEST_F(GameSceneTest, TheFailedPopupNamesTheCauseShowsTheGoalsLeftAndItsHomeButtonGoesHome) {
  struct Case {
    const char* cause;
    ScreenType offer;
    bool continuesLeft;  ///< else the offer is skipped and the result shows at once
  } cases[] = {{"Out of moves", ScreenType::FAIL_MOVE, true},
               {"Out of moves, over the red line", ScreenType::FAIL_REDLINE_MOVE, true},
               {"Over the red line", ScreenType::FAIL_REDLINE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    Start();
    driver.RunSeconds(2.4);  // the level is generated and its first piece held
    ScreenManager* screens = ScreenManager::instance;
    CanvasController* canvas = CanvasController::instance;
    const std::vector<GoalImageHandler*>& goals = UIController::instance->goalImageHandlers;
    // One goal is marked as met and another as short below, so at least two are needed.
    ASSERT_GE(goals.size(), 2u);
    // The value is what remains to be collected, not what has been: 0 completes a goal and 3
    // leaves three to go.
    goals[0]->SetCurrentValue(0);  // one goal met, the others short of it
    goals[1]->SetCurrentValue(3);
    // With the count at its maximum, asking for the offer's screen leads to the result instead,
    // with no button to press.
    if (!c.continuesLeft) canvas->_currentContinueCount = canvas->MaximumContinueCount();
    screens->ChangeScreen(c.offer);
    driver.RunSeconds(0.5);
    if (c.continuesLeft) {
      ASSERT_EQ(screens->lastScreen, c.offer);
      // The panel being animated is the open offer, so the same line serves both kinds.
      Tap(Child(screens->currentAnimationPanel, "Close Button"));  // declines the offer
    }
    driver.RunSeconds(1);
    ASSERT_EQ(screens->lastScreen, ScreenType::FINISH);
    ASSERT_TRUE(screens->finishFailPanel->activeInHierarchy());
    EXPECT_EQ(screens->finishFailPopup->localScale(), Vector3::One());

    EXPECT_EQ(canvas->failCauseText->text, c.cause);
    EXPECT_TRUE(IsUnder(canvas->failCauseText->transform(), screens->finishFailPopup.get()));
    const auto* row =
        screens->finishFailPopup->gameObject()->GetComponentInChildren<GoalsLeftRow>();
    ASSERT_NE(row, nullptr);
    // Built from the goals' own completion flags, so the expectation holds however many goals the
    // level has.
    std::vector<const GoalImageHandler*> left;
    for (const GoalImageHandler* goal : goals) {
      if (!goal->isCompleted) left.push_back(goal);
    }
    ASSERT_EQ(row->ShownCount(), static_cast<int>(left.size()));
    // Without the argument for inactive objects, so spare hidden entries of the row are not
    // counted.
    const auto entries = row->gameObject()->GetComponentsInChildren<GoalLeftEntry>();
    ASSERT_EQ(entries.size(), left.size()) << "only the goals left show";
    for (std::size_t i = 0; i < left.size(); ++i) {
      EXPECT_EQ(entries[i]->picture->sprite, left[i]->goalImage->sprite);
      EXPECT_EQ(entries[i]->count->text, std::to_string(left[i]->CurrentValue()));
    }
    // The first goal was met, so the first entry shown must be the second goal, with its 3.
    EXPECT_EQ(entries[0]->count->text, "3");

    ASSERT_NE(ShownButtonNamed(screens->finishFailPopup.get(), "Try Again Button"), nullptr);
    engine::Button* home = ShownButtonNamed(screens->finishFailPopup.get(), "Home Button");
    ASSERT_NE(home, nullptr);
    // Compares addresses to find the first case. Going home is tested once, since it leaves the
    // result screen.
    if (&c != &cases[0]) continue;
    const int level = canvas->CurrentLevel();
    Tap(*home->gameObject());
    driver.RunSeconds(0.5);
    EXPECT_EQ(screens->lastScreen, ScreenType::HOME);
    EXPECT_TRUE(screens->_mainMenuPanel->activeInHierarchy());
    EXPECT_FALSE(screens->finishPanel->activeSelf());
    EXPECT_TRUE(MainMenuManager::instance->startButton->gameObject()->activeInHierarchy());
    // Saved progress must not move on after a loss. The level was noted before the tap for this
    // comparison.
    EXPECT_EQ(canvas->CurrentLevel(), level) << "a lost level is played again";
  }
}

// Opens the settings, flips both switches off and goes back, checking the saved value and the knob
// after each tap.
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
  // Each row pairs the switch's place in the popup with its saved key and its knob, so a switch
  // wired to the other setting fails.
  for (const Switch& s :
       {Switch{"Sound Row", "Sound", settings._gameSoundToggle.get()},
        Switch{"Vibration Row", "Vibration", settings._gameVibrationToggle.get()}}) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(s.knob->anchoredPosition().x, SettingsManager::_toggleOnPosition);
    Tap(*Child(screens->settingsPopup.get(), s.row).Find("Switch"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(s.key), 0);
    // Read straight after the tap with no time run, so the knob must jump to its place, not slide
    // there.
    EXPECT_EQ(s.knob->anchoredPosition().x, SettingsManager::_toggleOffPosition);
  }

  Tap(*screens->settingsBackButton->gameObject());
  EXPECT_EQ(screens->lastScreen, ScreenType::GAME);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  driver.RunSeconds(0.5);
  EXPECT_FALSE(screens->settingsPanel->activeSelf());
}

// Tests two routes to the same page: with an opener, the address handed to a real process, and
// without one, the address written to the log.
TEST_F(GameSceneTest, BothSettingsPopupsOpenThePrivacyPolicyPageInTheBrowser) {
  // A stand-in for the desktop's opener, writing down the address it is given.
  test::TempDir dir{"ringfall-privacy"};
  const std::filesystem::path opener = dir / "fake-open";
  // The script writes to a temporary name and then renames it, so `opened` never appears half
  // written. printf adds no line break, which keeps the comparison exact.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (dir / "tmp").string()
                        << "' && mv '" << (dir / "tmp").string() << "' '"
                        << (dir / "opened").string() << "'\n";
  // The opener is run as a program, so the script needs the execute permission.
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // The process runs outside the game's clock, so this waits in real time, up to 1000 pauses of 1
  // ms. If the file never appears, the stream fails to open and the result is an empty string.
  const auto opened = [&] {
    for (int i = 0; i < 1000 && !std::filesystem::exists(dir / "opened"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::ifstream in(dir / "opened");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  Start();
  driver.RunSeconds(2.4);
  ScreenManager* screens = ScreenManager::instance;
  CanvasController* canvas = CanvasController::instance;
  const std::string page = Content().urls().privacyPolicyUrl;
  // An empty page would equal the empty string that `opened` returns on a miss, and the test would
  // then pass without anything being opened.
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(canvas->privacyPolicyUrl, page);
  EXPECT_FALSE(canvas->urlOpener) << "a headless run starts no browser";

  // Replaces the absent opener before the tap, so that no real browser is started.
  canvas->urlOpener = engine::UrlOpener(opener.string());
  screens->ChangeScreen(ScreenType::SETTINGS);
  driver.RunSeconds(0.4);
  Tap(Child(screens->settingsPopup.get(), "Privacy Policy Button"));
  EXPECT_EQ(opened(), page);

  // The main menu's copy; without an opener the address is logged for the player to open.
  canvas->urlOpener.reset();
  // Captures from Info, since the address is expected as a plain message, not as an error.
  test::LogCapture log{engine::LogLevel::Info};
  // The main menu's settings are reached through HOME, with time in between for each screen to
  // settle.
  screens->ChangeScreen(ScreenType::HOME);
  driver.RunSeconds(0.4);
  screens->ChangeScreen(ScreenType::MAINMENU_SETTINGS);
  driver.RunSeconds(0.4);
  Tap(Child(screens->_mainMenuSettingsPopup.get(), "Privacy Policy Button"));
  EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "privacy policy: " + page),
            log.lines().end());
}

/// The page objects of the main menu, by page.
std::vector<PlaceholderNavBarScreen*> Pages() {
  // Hidden pages are included, because in the open menu just the current page is switched on.
  std::vector<PlaceholderNavBarScreen*> pages;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  for (int i = 0; i < scene->rootCount(); ++i) {
    for (auto* page : scene->GetRoot(i)->GetComponentsInChildren<PlaceholderNavBarScreen>(true)) {
      pages.push_back(page);
    }
  }
  return pages;
}

// Counts the plays that a recording backend has noted, through the sound switch and then through a
// reload of the scene.
TEST_F(GameSceneTest, ButtonsTapAndOneTuneLoopsUnderTheSoundSwitchAcrossReloads) {
  engine::SilentAudioBackend audio;
  // Set before Start so that the first play of the tune is recorded as well.
  engine::AudioListener::SetBackend(&audio);
  // Counts the plays of a clip since the start. The total never goes down, so each check below
  // states the sum so far.
  auto played = [&audio](const std::string& clip) {
    return std::count_if(audio.plays().begin(), audio.plays().end(),
                         [&](const auto& play) { return play.clip == clip; });
  };
  Start();
  driver.RunSeconds(2.4);
  const SoundManager& sounds = *SoundManager::instance;
  for (const engine::AudioClip* clip :
       {sounds.tapSound, sounds.goalArriveSound, sounds.goalCompleteSound,
        sounds.countdownTickSound, sounds.winSound, sounds.failSound}) {
    EXPECT_NE(clip, nullptr);
  }
  ASSERT_EQ(played("music"), 1);
  // A Ref, so that after the reload it shows whether the player object itself survived.
  engine::Ref<MusicPlayer> music = MusicPlayer::instance;

  // Settings, its sound switch (off: no tap; all paused), the switch again (on: a tap), back.
  ScreenManager* screens = ScreenManager::instance;
  Tap(*UIController::instance->settings->gameObject());
  EXPECT_EQ(played("tap"), 1);
  engine::GameObject& soundSwitch =
      *Child(screens->settingsPopup.get(), "Sound Row").Find("Switch");
  // The count stays at 1 because the switch is already off when its own tap would sound. Switching
  // on again does sound, which brings it to 2, and the back button makes 3.
  Tap(soundSwitch);
  EXPECT_TRUE(audio.paused());
  EXPECT_EQ(played("tap"), 1);
  Tap(soundSwitch);
  EXPECT_FALSE(audio.paused());
  EXPECT_EQ(played("tap"), 2);
  Tap(*screens->settingsBackButton->gameObject());
  EXPECT_EQ(played("tap"), 3);

  engine::SceneManager::LoadScene(kGameSceneBuildIndex);  // the restart
  driver.RunSeconds(1);
  // Same object as before: the tune's player outlives the scene, and a second one neither replaces
  // it nor starts the tune again.
  EXPECT_EQ(MusicPlayer::instance, music.get());
  EXPECT_EQ(played("music"), 1) << "the tune plays on through the reload";
  // The first recorded play is taken to be the tune, which starts with the scene, before the taps.
  EXPECT_TRUE(audio.IsPlaying(audio.plays()[0].voice));
  // The backend is a local of this test, so it must be detached before it goes out of scope.
  engine::AudioListener::SetBackend(nullptr);
}

TEST_F(GameSceneTest, TheMainMenuShowsTheHeartsAndARestartCreditsTheTimeAwayNoMoreThanOnce) {
  // Quit 25 s ago with a heart and 4.5 s left: the start credits three more.
  store.SetInt("CurrentHeartCount", 1);
  // With 10 s to a heart, the 25 s away bring hearts at 4.5, 14.5 and 24.5 s. That makes 1 + 3 =
  // 4, and 0.5 s of the next wait is already used, so 9.5 s remain and the timer shows 00:09.
  store.SetFloat("HeartCountdown", 4.5f);
  store.SetString("DateQuit", driver.clock().LocalNow().AddSeconds(-25).ToString());
  // Finds the panel afresh on each call, so it also works after the reload. The heart's number
  // sits one level deeper, in "Count". A missing object gives a text such as "no Timer", which
  // makes the failure readable.
  const auto label = [](const char* name) {
    engine::GameObject* panel =
        &Child(&ScreenManager::instance->_mainMenuPanel->transform(), "Main Menu");
    panel = panel->Find("Heart Panel");
    engine::GameObject* text = panel ? panel->Find(name) : nullptr;
    if (text && std::string(name) == "Heart") text = text->Find("Count");
    return text ? text->GetComponent<engine::Text>()->text : "no " + std::string(name);
  };
  Start();
  driver.RunFrame();
  EXPECT_EQ(label("Heart"), "4");
  EXPECT_EQ(label("Timer"), "00:09");
  engine::Ref<HeartCountdownManager> countdown = HeartCountdownManager::instance;

  engine::SceneManager::LoadScene(kGameSceneBuildIndex);  // the restart
  driver.RunFrame();
  EXPECT_EQ(HeartCountdownManager::instance, countdown.get());
  // Crediting the same time away again would have raised the count, so 4 shows that the reload
  // added nothing.
  EXPECT_EQ(store.GetInt("CurrentHeartCount"), 4);
  EXPECT_EQ(label("Heart"), "4");
  EXPECT_EQ(label("Timer"), "00:09") << "the countdown carries on through the reload";
  // Just over the 9.5 s left, so the fifth heart arrives. At five the timer gives way to MAX.
  driver.RunSeconds(10);
  EXPECT_EQ(label("Heart"), "5");
  EXPECT_EQ(label("Timer"), "MAX");
}

// The counterpart of the gameplay popup test for the main menu: it reads the wiring while the menu
// is still closed, popups first, then the level path, the bar with its pages and the loading
// popup.
TEST_F(GameSceneTest, EveryMainMenuReferenceIsWiredAndTheMenuLivesOutsideTheGameplayCanvas) {
  Start();
  driver.RunFrame();
  const ScreenManager& screens = *ScreenManager::instance;
  struct Popup {
    const char* name;
    engine::GameObject* panel;
    engine::Transform* body;
    ButtonHandler* back;
  };
  const Popup popups[] = {
      {"main menu", screens._mainMenuPanel.get(), screens._mainMenuPopup.get(), nullptr},
      {"settings", screens._mainMenuSettingsPanel.get(), screens._mainMenuSettingsPopup.get(),
       screens._mainMenuSettingsBackButton.get()},
      {"no connection", screens.MainMenuNoConnectionPanel.get(),
       screens.MainMenuNoConnectionPopup.get(), screens.MainMenuNoConnectionBackButton.get()},
  };
  // Panels and bodies are checked for where they hang and for their closed state. Unlike in the
  // gameplay test, the body may sit deeper than directly under its panel.
  for (const Popup& popup : popups) {
    SCOPED_TRACE(popup.name);
    ASSERT_TRUE(popup.panel && popup.body);
    // HOME hides every child of the gameplay canvas and must not hide the menu with them.
    EXPECT_FALSE(IsUnder(popup.panel->transform(), &screens.GameCanvas->transform()));
    EXPECT_TRUE(IsUnder(*popup.body, &popup.panel->transform()));
    EXPECT_FALSE(popup.panel->activeSelf());
    EXPECT_EQ(popup.body->localScale(), Vector3{});
    if (popup.back) {
      EXPECT_NE(popup.back->GetComponent<engine::Button>(), nullptr);
      // A back button returns to the main menu, not to the game, which a copy of the gameplay
      // popup's button would do.
      EXPECT_EQ(popup.back->toScreen, ScreenType::HOME);
    }
  }
  ASSERT_NE(screens.MainMenuNoConnectionOkButton, nullptr);
  EXPECT_TRUE(IsUnder(screens.MainMenuNoConnectionOkButton->transform(),
                      screens.MainMenuNoConnectionPopup.get()));

  const SettingsManager& settings = *SettingsManager::instance;
  const std::vector<const engine::Component*> switches = {
      settings._mainMenuSoundToggle.get(),     settings._mainMenuVibrationToggle.get(),
      settings._mainMenuSoundOnText.get(),     settings._mainMenuSoundOffText.get(),
      settings._mainMenuVibrationOnText.get(), settings._mainMenuVibrationOffText.get()};
  for (std::size_t i = 0; i < switches.size(); ++i) {
    ASSERT_NE(switches[i], nullptr) << i;
    // Being set is not enough: a part of the gameplay popup wired here by mistake would not be
    // under this one.
    EXPECT_TRUE(IsUnder(switches[i]->transform(), screens._mainMenuSettingsPopup.get())) << i;
  }
  const CanvasController& canvas = *CanvasController::instance;
  ASSERT_NE(canvas._mainMenuCurrencyText, nullptr);
  // The text shows whole coins, so the fraction of the float balance is cut off.
  EXPECT_EQ(canvas._mainMenuCurrencyText->text,
            std::to_string(static_cast<int>(canvas.Currency())));

  // The path's manager lives while the menu is hidden, with its stages made from the template.
  const MainMenuManager* menu = MainMenuManager::instance;
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
  ASSERT_TRUE(menu->stageLevelContainer && menu->stageLevelPrefab && menu->scrollRect &&
              menu->startButton);
  // The path scrolls as a whole, so the scroll rect must sit on the very object that holds the
  // stages.
  EXPECT_EQ(&menu->scrollRect->transform(), menu->stageLevelContainer);
  const auto* stage = menu->stageLevelPrefab->GetComponent<StageLevelHandler>();
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(stage->pathFillingImage, nullptr);
  EXPECT_EQ(stage->pathFillingImage->fillAmount, 0);
  EXPECT_TRUE(stage->levelText && stage->focusObject && stage->background && stage->pathImage &&
              stage->hardLevelObject && stage->stageImages[0] && stage->stageImages[1]);
  // Five stages, the number that the numbering test below also walks through by index.
  ASSERT_EQ(menu->stageLevelHandlerList.size(), 5u);
  for (const StageLevelHandler* item : menu->stageLevelHandlerList) {
    EXPECT_EQ(item->transform().parent(), menu->stageLevelContainer);
  }

  // One button per page, in bar order, each with its button and every part it shows.
  const auto* bar = screens._mainMenuPanel->GetComponentInChildren<NavBarView>(true);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(NavBarManager::Instance(), nullptr);
  const ScrollMenuType order[] = {ScrollMenuType::Shop, ScrollMenuType::MainMenu,
                                  ScrollMenuType::DailySpin, ScrollMenuType::ComingSoon,
                                  ScrollMenuType::Settings};
  // Fatal, because the loop indexes both the buttons and `order` up to five.
  ASSERT_EQ(bar->Buttons.size(), 5u);
  const auto pages = Pages();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const NavBarButton* button = bar->Buttons[i];
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ScrollMenuType, order[i]);
    EXPECT_NE(button->GetComponent<engine::Button>(), nullptr);
    EXPECT_TRUE(button->Layout && button->SelectedPanel && button->LockedPanel &&
                button->AvailablePanel && button->Icon && button->Notification &&
                button->LockedTooltipPanel && button->Title);
    // Exactly one page per button type: none would leave a button leading nowhere, and two would
    // leave open which one it shows.
    EXPECT_EQ(std::count_if(pages.begin(), pages.end(),
                            [&](auto* page) { return page->ScrollMenuType == order[i]; }),
              1);
  }
  for (const auto* page : pages)
    EXPECT_TRUE(IsUnder(page->transform(), screens._mainMenuPopup.get()));

  // The loading popup is a neighbour of the menu panel, so the search starts from their parent and
  // includes inactive objects.
  const auto* loading =
      screens._mainMenuPanel->parent()->GetComponentInChildren<LoadingPopup>(true);
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->gameObject()->activeSelf());
  EXPECT_NE(loading->progressBar, nullptr);
}

// Checks the menu as the player meets it after leaving a game, then starts the level from there.
TEST_F(GameSceneTest, HomeFromGameShowsThePathNumberedForTheSavedLevelOnTheMainMenuPage) {
  app::Options options;
  options.level = 3;  // two levels completed: the daily spin does not open by itself yet
  Start(options);
  driver.RunSeconds(0.5);
  ScreenManager* screens = ScreenManager::instance;
  screens->ChangeScreen(ScreenType::HOME);
  driver.RunSeconds(0.5);

  EXPECT_TRUE(screens->_mainMenuPanel->activeInHierarchy());
  EXPECT_EQ(screens->_mainMenuPopup->localScale(), Vector3::One());
  // Going home hides the children of the gameplay canvas and leaves the canvas object itself
  // alone.
  for (int i = 0; i < screens->GameCanvas->childCount(); ++i) {
    EXPECT_FALSE(screens->GameCanvas->GetChild(i)->activeSelf()) << i;
  }
  const MainMenuManager& menu = *MainMenuManager::instance;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const StageLevelHandler& item = *menu.stageLevelHandlerList[i];
    // The path begins one level before the saved one: with level 3 saved the labels run from 2 to
    // 6. Entry 1 is therefore the current level and has the focus, and entry 0 is done, the one
    // with its path filled.
    EXPECT_EQ(item.levelText->text, std::to_string(2 + i));
    EXPECT_TRUE(item.levelText->gameObject()->activeInHierarchy());
    EXPECT_EQ(item.focusObject->activeSelf(), i == 1);
    EXPECT_EQ(item.pathFillingImage->fillAmount, i == 0 ? 1 : 0);
  }
  // The next stage is the one above: the path runs up the screen.
  const auto at = [&](int i) { return menu.stageLevelHandlerList[i]->transform().position().y; };
  EXPECT_GT(at(2), at(1));
  EXPECT_GT(at(1), at(0));

  const NavBarManager& bar = *NavBarManager::Instance();
  EXPECT_EQ(bar.CurrentMenuType, ScrollMenuType::MainMenu);
  for (const auto* page : Pages()) {
    // Both sides are compared, so the check catches a missing main menu page as well as another
    // page left open.
    EXPECT_EQ(page->gameObject()->activeSelf(), page->ScrollMenuType == ScrollMenuType::MainMenu)
        << static_cast<int>(page->ScrollMenuType);
  }
  // No argument for inactive objects is needed now, since the menu is open.
  const auto* view = screens->_mainMenuPanel->GetComponentInChildren<NavBarView>();
  for (const NavBarButton* button : view->Buttons) {
    EXPECT_EQ(button->SelectedPanel->activeSelf(),
              button->ScrollMenuType == ScrollMenuType::MainMenu);
    EXPECT_FALSE(button->isLocked());
  }
  ASSERT_TRUE(menu.startButton->gameObject()->activeInHierarchy());
  EXPECT_EQ(menu.startButton->gameObject()->Find("Label")->GetComponent<engine::Text>()->text,
            "Level 3");

  // The start button reloads the scene for the level.
  engine::Ref<EventManager> hub(EventManager::instance);
  Tap(*menu.startButton->gameObject());
  driver.RunFrames(3);
  EXPECT_FALSE(hub);
  // The instance is fetched again after the reload; `screens` from above belongs to the old scene
  // and must not be used here.
  ASSERT_NE(ScreenManager::instance, nullptr);
  EXPECT_EQ(ScreenManager::instance->lastScreen, ScreenType::GAME);
}

// Walks from the bar to the settings page to its popup, then checks that one tap there changes the
// saved value and the knobs of both popups.
TEST_F(GameSceneTest, TheSettingsPageOpensTheMainMenuSwitchesThatAlsoSwitchTheGameplayOnes) {
  Start();
  driver.RunSeconds(0.5);
  ScreenManager* screens = ScreenManager::instance;
  screens->ChangeScreen(ScreenType::HOME);
  driver.RunSeconds(0.5);
  const auto* view = screens->_mainMenuPanel->GetComponentInChildren<NavBarView>();
  // Index 4 is the last button in the bar's order, the one for the settings page.
  Tap(*view->Buttons[4]->gameObject());
  driver.RunSeconds(0.3);
  ASSERT_EQ(NavBarManager::Instance()->CurrentMenuType, ScrollMenuType::Settings);

  // Stays null if no page has the type, which the check below reports before the page is used.
  PlaceholderNavBarScreen* page = nullptr;
  for (auto* p : Pages()) {
    if (p->ScrollMenuType == ScrollMenuType::Settings) page = p;
  }
  ASSERT_TRUE(page && page->gameObject()->activeSelf());
  Tap(*Child(&page->transform(), "Card").Find("Open Button"));
  driver.RunSeconds(0.4);
  ASSERT_EQ(screens->lastScreen, ScreenType::MAINMENU_SETTINGS);
  EXPECT_TRUE(screens->_mainMenuSettingsPanel->activeSelf());

  const SettingsManager& settings = *SettingsManager::instance;
  Tap(*Child(screens->_mainMenuSettingsPopup.get(), "Sound Row").Find("Switch"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Sound"), 0);
  EXPECT_EQ(settings._mainMenuSoundToggle->anchoredPosition().x,
            SettingsManager::_toggleOffPosition);
  // The gameplay popup is closed at this point, yet its knob must follow, or it would show the old
  // state when next opened.
  EXPECT_EQ(settings._gameSoundToggle->anchoredPosition().x, SettingsManager::_toggleOffPosition);

  Tap(*screens->_mainMenuSettingsBackButton->gameObject());
  driver.RunSeconds(0.5);
  // Back leads to HOME, and just the settings panel closes; the menu beneath it stays open.
  EXPECT_EQ(screens->lastScreen, ScreenType::HOME);
  EXPECT_FALSE(screens->_mainMenuSettingsPanel->activeSelf());
  EXPECT_TRUE(screens->_mainMenuPanel->activeSelf());
}

}  // namespace
