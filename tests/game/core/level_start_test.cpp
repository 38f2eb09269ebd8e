// The level catalogue, the level start one frame after the scene starts, the first piece and the
// level state.

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/pieces/level_editor_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/pieces/piece_factory.h"
#include "game/play/circle_slot_manager.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "tests/game/pieces/piece_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

/// A level told apart by its authored move count.
Level MakeLevel(int order, int tag) {
  Level level;
  level.levelData.Order = order;
  level.levelData.moveCount = tag;
  level.levelData.LevelPrefabs = {pieces_test::Template(ObjectShape::Circle, 2, 2)};
  return level;
}

// Lists the tags in list order, so an expected ordering can be written as a plain vector of ints.
std::vector<int> Tags(const std::vector<Level>& levels) {
  std::vector<int> tags;
  for (const Level& level : levels) tags.push_back(level.levelData.moveCount);
  return tags;
}

// Kept at namespace scope because CollectErrors has no state of its own. The list outlives a
// single test, so a test that reads it clears it first.
std::vector<std::string> errorLines;
// Other log levels are dropped. The message arrives as a view, so it is copied into a string that
// stays valid after the call.
void CollectErrors(engine::LogLevel level, std::string_view message) {
  if (level == engine::LogLevel::Error) errorLines.emplace_back(message);
}

/// The level-start components of the game scene, the hub first, as the scene builder makes them.
class LevelStartTest : public test::EngineTest {
 protected:
  LevelStartTest() {
    GameObject* managers = GameObject::Create("Managers");
    hub = managers->AddComponent<EventManager>();
    state = managers->AddComponent<LevelController>();
    screens = managers->AddComponent<ScreenManager>();
    canvas = GameObject::Create("Canvas")->AddComponent<CanvasController>();
    canvas->tutorialPanel = GameObject::Create("TutorialPanel");
    // Hidden from the start, so a panel found active later must have been opened by the code under
    // test.
    canvas->tutorialPanel->SetActive(false);
    levels = managers->AddComponent<LevelManager>();
    // Authored out of order on purpose: sorted by Order the tags read 0, 10, 20, while by position
    // they read 20, 0, 10. A lookup that used the authored position would therefore pick a
    // different tag for index 0 or 2.
    levels->levels = {MakeLevel(2, 20), MakeLevel(0, 0), MakeLevel(1, 10)};
    lightObject = GameObject::Create("Light");
    levels->light = &lightObject->transform();
  }

  // The sink is shared by the whole process. Resetting it here also covers a test that left early
  // through a failed ASSERT, so later tests do not write into errorLines.
  ~LevelStartTest() override { engine::Log::SetSink(nullptr); }

  /// The pools and the spawner, with the shipped part templates.
  void AddPieceWorld() {
    // Not part of the constructor, since only the piece tests need it. Call it before
    // GenerateLevel, and before reading pooling or spawner, which are null until then.
    pooling = BuildPieceFactory(nullptr, pieces_test::Content().pieces(),
                                pieces_test::Content().theme().circleColor, 32);
    spawner = GameObject::Create("Spawner")->AddComponent<CircleSlotManager>();
  }

  // Called from the test body because the saved level and the last screen must be in place before
  // the manager's first frame.
  GameManager* AddGameManager() {
    return GameObject::Create("GameManager")->AddComponent<GameManager>();
  }

  EventManager* hub = nullptr;
  LevelController* state = nullptr;
  ScreenManager* screens = nullptr;
  CanvasController* canvas = nullptr;
  LevelManager* levels = nullptr;
  GameObject* lightObject = nullptr;
  ObjectPooling* pooling = nullptr;
  CircleSlotManager* spawner = nullptr;
};

TEST_F(LevelStartTest, CatalogueIsOrderedByOrderKeepingTheAuthoredOrderOfEqualKeys) {
  levels->levels = {MakeLevel(3, 1), MakeLevel(1, 2), MakeLevel(3, 3),
                    MakeLevel(0, 4), MakeLevel(1, 5), MakeLevel(3, 6)};
  // Order 0 belongs to tag 4, order 1 to tags 2 and 5, and order 3 to tags 1, 3 and 6. Within each
  // group the tags keep their authored sequence, which an unstable sort would not guarantee.
  EXPECT_EQ(Tags(levels->GetLevels()), (std::vector<int>{4, 2, 5, 1, 3, 6}));
  EXPECT_EQ(Tags(levels->levels), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "authored list kept";
}

TEST_F(LevelStartTest, RemoteOrderIsAppliedByPositionAndTheLoopBoundsCopiedWithinTheCatalogue) {
  levels->levels = {MakeLevel(5, 1), MakeLevel(6, 2), MakeLevel(7, 3)};
  RemoteConfig remote;
  // Three levels have the indices 0 to 2, so a maximum of 2 is the highest bound that passes
  // through unchanged.
  remote.MaxLevel = 2;
  remote.LoopStartLevel = 1;
  levels->UpdateLevelsFromRemoteConfig(remote);
  EXPECT_EQ(levels->levels[0].levelData.Order, 5) << "an empty remote list changes no order";
  EXPECT_EQ(canvas->maxLevel, 2);
  EXPECT_EQ(canvas->loopStartLevel, 1);

  // Bounds made for a bigger catalogue would lead past the last level.
  remote.MaxLevel = 59;
  remote.LoopStartLevel = 40;
  levels->UpdateLevelsFromRemoteConfig(remote);
  // 59 and 40 are both cut to 2, the last index of the three levels.
  EXPECT_EQ(canvas->maxLevel, 2);
  EXPECT_EQ(canvas->loopStartLevel, 2);

  levels->levels.pop_back();

  // The remaining levels carry tags 1 and 2. The first entry gives tag 1 the order 2 and the
  // second gives tag 2 the order 1, so the sorted tags become 2, 1. The IDs 7 and 3 have no
  // influence.
  remote.Levels = {{.ID = 7, .Order = 2}, {.ID = 3, .Order = 1}};
  levels->UpdateLevelsFromRemoteConfig(remote);
  EXPECT_EQ(levels->levels[0].levelData.Order, 2) << "matched by position, not by id";
  EXPECT_EQ(levels->levels[1].levelData.Order, 1);
  EXPECT_EQ(Tags(levels->GetLevels()), (std::vector<int>{2, 1}));
}

TEST_F(LevelStartTest, LevelStartsOneFrameAfterTheSceneOnlyWhileGameplayShows) {
  struct Case {
    ScreenType lastScreen;
    // An index into the catalogue sorted by Order, not into the authored list: 2 leads to tag 20.
    int savedLevel;
    int expectedTag;  ///< -1: no level
  } cases[] = {
      {ScreenType::GAME, 0, 0},
      {ScreenType::GAME, 2, 20},
      {ScreenType::HOME, 0, -1},
      {ScreenType::FINISH, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.lastScreen)) + " level " + std::to_string(c.savedLevel));
    // The cases share one fixture, so the handler, the current level and the light are put back
    // first. A case that starts a level leaves the light off, which would spoil the HasLight check
    // of the next one.
    levels->CurrentLevelEditorHandler = nullptr;
    levels->currentLevel = Level{};
    lightObject->SetActive(true);
    screens->lastScreen = c.lastScreen;
    PlayerPrefs::SetInt("level", c.savedLevel);
    GameManager* game = AddGameManager();

    driver.RunFrame();  // the game manager's first frame
    EXPECT_EQ(levels->CurrentLevelEditorHandler, nullptr);
    // The second frame is where the level start is due; the check above shows that the first one
    // did not start it early.
    driver.RunFrame();
    EXPECT_EQ(game->levelManager, levels);
    if (c.expectedTag < 0) {
      EXPECT_EQ(levels->CurrentLevelEditorHandler, nullptr);
      EXPECT_TRUE(levels->HasLight());
    } else {
      ASSERT_NE(levels->CurrentLevelEditorHandler, nullptr);
      const GameObject* layout = levels->CurrentLevelEditorHandler->gameObject();
      EXPECT_EQ(layout->name(), "LevelObstacles");
      EXPECT_EQ(layout->parent(), nullptr);
      EXPECT_EQ(levels->currentLevel.levelData.moveCount, c.expectedTag);
      EXPECT_FALSE(levels->HasLight()) << "no layout has a chained goal";
    }
    GameObject::Destroy(game->gameObject());
    // The layout sits at the scene root, so destroying the game manager does not take it along.
    if (levels->CurrentLevelEditorHandler) {
      GameObject::Destroy(levels->CurrentLevelEditorHandler->gameObject());
    }
    // Gives the destruction a frame to take effect before the next case builds its own manager.
    driver.RunFrame();
  }
}

TEST_F(LevelStartTest, SavedIndexOutsideTheCatalogueStartsNoLevelWithOneError) {
  engine::Log::SetSink(&CollectErrors);
  errorLines.clear();
  // One past the last valid index, as the fixture's three levels end at index 2.
  PlayerPrefs::SetInt("level", 3);
  AddGameManager();
  // The start is due in the second frame; the third would reveal an error that repeats.
  driver.RunFrames(3);
  EXPECT_EQ(levels->CurrentLevelEditorHandler, nullptr);
  ASSERT_EQ(errorLines.size(), 1u);
  EXPECT_NE(errorLines[0].find("\"level\" = 3"), std::string::npos) << errorLines[0];
}

/// With the drag tutorial done ("Tutorial" = 1) or not (absent).
class FirstPieceTest : public LevelStartTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstPieceTest, ComesTwoSecondsAfterTheStartWithTheDragTutorialWhileNotDone) {
  const bool tutorialDone = GetParam();
  AddPieceWorld();
  if (tutorialDone) PlayerPrefs::SetInt("Tutorial", 1);
  // Starts the level directly without a GameManager, so the two seconds count from this call.
  levels->GenerateLevel(levels->GetLevels()[0], 0);
  ASSERT_NE(pooling->GetPoolByIndex(0), nullptr) << "a pool per template";
  const size_t idle = pooling->GetPoolByIndex(0)->Pool.size();
  EXPECT_EQ(idle, static_cast<size_t>(ObjectPooling::kPoolCount));

  // 1.9 seconds and then 0.2 more bracket the two-second mark: nothing may leave the pool at 1.9,
  // and one piece must have left it by 2.1.
  driver.RunSeconds(1.9);
  EXPECT_EQ(pooling->GetPoolByIndex(0)->Pool.size(), idle);
  EXPECT_FALSE(canvas->tutorialPanel->activeSelf());
  driver.RunSeconds(0.2);
  EXPECT_EQ(pooling->GetPoolByIndex(0)->Pool.size(), idle - 1) << "the first piece";
  EXPECT_EQ(canvas->tutorialPanel->activeSelf(), !tutorialDone);
  // Holds for both parameters: even with the drag tutorial done, the state has not moved to Start
  // yet.
  EXPECT_EQ(state->currentGameState, GameStates::Tutorial);
  driver.RunSeconds(0.3);
  EXPECT_NE(spawner->GetCurrentObjectHandler(), nullptr) << "held once grown in";
  if (tutorialDone) return;

  // The first drag closes the drag tutorial, and that starts the level proper.
  PlayerPrefs::SetInt("Tutorial", 1);
  // These two calls stand in for the drag, which is not simulated here. That is also why the
  // preference is set by hand.
  canvas->StopScaleHandIcon();
  canvas->CloseOnboardingPanel();
  EXPECT_FALSE(canvas->tutorialPanel->activeSelf());
  driver.RunSeconds(0.5);  // the message scales away first
  EXPECT_EQ(store.GetInt("TUTORIAL0", 0), 1);
  EXPECT_EQ(state->currentGameState, GameStates::Start);
}

INSTANTIATE_TEST_SUITE_P(LevelStart, FirstPieceTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Makes the test names end in Done or NotDone instead of a bare index.
                           return info.param ? std::string("Done") : std::string("NotDone");
                         });

TEST_F(LevelStartTest, LevelStateFollowsTheLevelEvents) {
  GameObject::Destroy(canvas->gameObject());  // its result routines and reloads are not tested here
  driver.RunFrame();
  EXPECT_EQ(LevelController::instance, state);
  EXPECT_EQ(state->currentGameState, GameStates::Tutorial);
  // The steps run in sequence on one controller, so their order matters. The two button steps
  // expect the state left by the step before them, Tutorial and Start, which shows that the
  // buttons alone do not change it.
  struct Step {
    const char* name;
    void (*raise)(EventManager&);
    GameStates expected;
  } steps[] = {
      {"start", [](EventManager& h) { h.StartLevel(); }, GameStates::Start},
      {"tutorial", [](EventManager& h) { h.StartTutorial(TutorialTypes::None); },
       GameStates::Tutorial},
      {"next button", [](EventManager& h) { h.ClickNextButton(); }, GameStates::Tutorial},
      {"win", [](EventManager& h) { h.FinishLevel(true); }, GameStates::Finish},
      {"start after finish", [](EventManager& h) { h.StartLevel(); }, GameStates::Start},
      {"restart button", [](EventManager& h) { h.ClickRestartButton(); }, GameStates::Start},
      {"loss", [](EventManager& h) { h.FinishLevel(false); }, GameStates::Finish},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.raise(*hub);
    EXPECT_EQ(state->currentGameState, step.expected);
  }
  EXPECT_EQ(state->currentTutorialType, TutorialTypes::None);

  // A destroyed controller leaves the hub: raising afterwards reaches nobody gone.
  GameObject* holder = GameObject::Create("Second");
  LevelController* second = holder->AddComponent<LevelController>();
  // The newest controller takes over the static instance. Destroying it leaves the instance null
  // and does not hand it back to the first one.
  EXPECT_EQ(LevelController::instance, second);
  GameObject::Destroy(holder);
  driver.RunFrame();
  EXPECT_EQ(LevelController::instance, nullptr);
  // The first controller still listens to the hub, so it goes through Start and ends in Finish
  // although the static instance is null.
  hub->StartLevel();
  hub->FinishLevel(true);
  EXPECT_EQ(state->currentGameState, GameStates::Finish);
}

}  // namespace
}  // namespace game
