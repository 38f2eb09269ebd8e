// The onboarding as the game scene builds it: the drag tutorial of a fresh install and the
// hints that introduce new elements.

#include "game/scenes/onboarding_builder.h"

#include "app/game_start.h"
#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/booster_settings.h"
#include "game/core/content_catalog.h"
#include "game/core/level_controller.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/scenes/game_scene.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/level_hint_controller.h"
#include "tests/game/scenes/scene_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;

using scene_test::Content;

bool IsUnder(const GameObject* object, const GameObject* ancestor) {
  for (const engine::Transform* t = &object->transform(); t; t = t->parent()) {
    if (t == &ancestor->transform()) return true;
  }
  return false;
}

/// The middle of an interface element on the screen (pixels, origin bottom-left).
Vector2 MiddleOf(const engine::Transform& element) {
  const auto corners =
      element.gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

class OnboardingSceneTest : public test::EngineTest {
 protected:
  /// Starts the game scene on shown level `level`.
  void Start(int level) {
    app::Options options;
    options.level = level;
    std::string error;
    ASSERT_TRUE(app::ApplyLevelOption(options, Content(), store, error)) << error;
    app::StartGame(options, Content(), 32);
  }

  /// A finger presses at `from`, moves right for a few frames and lifts.
  void Drag(Vector2 from) {
    input.Press(engine::PointerSource::Script, 0, from);
    driver.RunFrame();
    for (int i = 1; i <= 4; ++i) {
      input.Drag(engine::PointerSource::Script, 0, from + Vector2{15.0f * i, 0});
      driver.RunFrame();
    }
    input.Release(engine::PointerSource::Script, 0, from + Vector2{60, 0});
    driver.RunFrame();
  }

  static LevelHintController& Hints() {
    auto* hints =
        CanvasController::instance->gameObject()->GetComponentInChildren<LevelHintController>(true);
    EXPECT_NE(hints, nullptr);
    return *hints;
  }

  /// The line the hint banner shows now, or nothing.
  static std::optional<std::string> ShownHint() {
    const LevelHintController& hints = Hints();
    if (!hints.hintBanner || !hints.hintBanner->activeInHierarchy()) return std::nullopt;
    return hints.hintText->text;
  }

  engine::InputSystem& input = driver.input();
  engine::UISystem& ui = driver.ui();
};

TEST_F(OnboardingSceneTest, AFreshInstallSwipesTheHandUnderTheMatchPanelUntilTheFirstDrag) {
  Start(1);
  driver.RunFrame();
  CanvasController& canvas = *CanvasController::instance;
  ASSERT_TRUE(canvas.tutorialPanel && canvas.horizontalTutorialPanel && canvas.handIcon &&
              canvas.onboardingPanel && canvas.onboardingText);
  EXPECT_TRUE(IsUnder(canvas.horizontalTutorialPanel.get(), canvas.tutorialPanel.get()));
  EXPECT_TRUE(IsUnder(canvas.handIcon.get()->gameObject(), canvas.horizontalTutorialPanel.get()));
  // The first drag hides the tutorial panel at once; the text panel scales down after it.
  EXPECT_FALSE(IsUnder(canvas.onboardingPanel.get()->gameObject(), canvas.tutorialPanel.get()));
  for (GameObject* highlight : {canvas.tutorial_1, canvas.tutorial_2, canvas.tutorial_3}) {
    ASSERT_NE(highlight, nullptr);
    EXPECT_FALSE(highlight->activeSelf());
  }
  for (engine::Image* backdrop : canvas.onboardingBGImages) {
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FALSE(backdrop->raycastTarget);
  }
  EXPECT_FALSE(canvas.tutorialPanel->activeSelf());
  EXPECT_FALSE(canvas.onboardingPanel->gameObject()->activeSelf());

  driver.RunSeconds(2.6);  // the first piece 2 s after the start, and the panel's pop
  ASSERT_NE(CircleSlotManager::Instance->GetCurrentObjectHandler(), nullptr);
  EXPECT_TRUE(canvas.handIcon->gameObject()->activeInHierarchy());
  EXPECT_TRUE(canvas.onboardingPanel->gameObject()->activeInHierarchy());
  EXPECT_EQ(canvas.onboardingText->text, "Match 2 same colored circles to collect them");
  EXPECT_FLOAT_EQ(canvas.onboardingPanel->localScale().x, 1);
  float left = 1e9f, right = -1e9f;
  for (int frame = 0; frame < 180; ++frame) {
    driver.RunFrame();
    const float x = canvas.handIcon->transform().localPosition().x;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  EXPECT_EQ(left, -184);
  EXPECT_EQ(right, 300);
  EXPECT_EQ(LevelController::instance->currentGameState, GameStates::Tutorial);

  // A drag that starts on the panel still moves the piece: nothing here takes taps.
  Drag(MiddleOf(*canvas.onboardingPanel));
  EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);
  EXPECT_FALSE(canvas.tutorialPanel->activeSelf());
  driver.RunSeconds(0.5);
  EXPECT_FALSE(canvas.onboardingPanel->gameObject()->activeSelf());
  EXPECT_FALSE(canvas.horizontalTutorialPanel->activeSelf());
  EXPECT_EQ(LevelController::instance->currentGameState, GameStates::Start);
  // The first level teaches the drag alone.
  driver.RunSeconds(5);
  EXPECT_EQ(ShownHint(), std::nullopt);
}

TEST_F(OnboardingSceneTest, EachNewElementsHintShowsOnTheFirstStartOfItsLevelOnly) {
  PlayerPrefs::SetInt("Tutorial", 1);  // the drag is learnt
  // Shown level number -> the hint its first start shows.
  const std::optional<LevelHint> expected[] = {
      std::nullopt,           std::nullopt,        std::nullopt,     std::nullopt,
      LevelHint::Egg,         LevelHint::Triangle, LevelHint::Candy, LevelHint::WoodenPlate,
      LevelHint::RainbowGoal, std::nullopt};
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    const std::optional<LevelHint> hint = expected[level - 1];
    for (int start = 0; start < 2; ++start) {  // the second start is a restart
      Start(level);
      driver.RunSeconds(2.7);
      const bool shows = hint && start == 0;
      ASSERT_EQ(ShownHint().has_value(), shows) << "start " << start;
      if (shows) {
        EXPECT_EQ(*ShownHint(), LevelHintText(*hint));
        EXPECT_EQ(PlayerPrefs::GetInt(std::string(LevelHintKey(*hint))), 1) << "saved as shown";
        EXPECT_NE(Hints().hintImage->sprite, nullptr);
      }
    }
  }
}

TEST_F(OnboardingSceneTest, AHintTakesNoTapsAndFadesOnTheFirstDragOrAfterAFewSeconds) {
  PlayerPrefs::SetInt("Tutorial", 1);
  // The level's booster is known already, so its introduction does not take the drag.
  store.SetInt(FindBooster(Content().boosters(), PowerUpType::ColorfulBall)->PanelHasKeyName, 1);
  Start(6);
  driver.RunSeconds(2.7);
  LevelHintController& hints = Hints();
  ASSERT_EQ(ShownHint(), std::string(LevelHintText(LevelHint::Triangle)));
  // The drag starts on the banner and still drops the piece.
  const ExplodableMultiObjectHandler* held = CircleSlotManager::Instance->GetCurrentObjectHandler();
  Drag(MiddleOf(hints.hintBanner->transform()));
  EXPECT_NE(CircleSlotManager::Instance->GetCurrentObjectHandler(), held);
  driver.RunSeconds(0.5);
  EXPECT_EQ(ShownHint(), std::nullopt);

  // Untouched, a hint stays a few seconds, then fades.
  Start(7);
  driver.RunSeconds(2.7);
  ASSERT_EQ(ShownHint(), std::string(LevelHintText(LevelHint::Candy)));
  driver.RunSeconds(2.5);
  EXPECT_TRUE(ShownHint().has_value());
  EXPECT_FLOAT_EQ(Hints().hintGroup->alpha, 1);
  driver.RunSeconds(2.5);
  EXPECT_EQ(ShownHint(), std::nullopt);
}

TEST_F(OnboardingSceneTest, AFreshInstallPastTheFirstLevelLearnsTheDragBeforeTheHint) {
  Start(5);
  driver.RunSeconds(2.7);
  CanvasController& canvas = *CanvasController::instance;
  ASSERT_TRUE(canvas.onboardingPanel->gameObject()->activeInHierarchy());
  driver.RunSeconds(2);
  EXPECT_EQ(ShownHint(), std::nullopt) << "the drag tutorial has the screen";
  EXPECT_FALSE(PlayerPrefs::HasKey(std::string(LevelHintKey(LevelHint::Egg))));

  Drag(MiddleOf(*canvas.onboardingPanel));
  driver.RunSeconds(0.5);
  EXPECT_FALSE(canvas.onboardingPanel->gameObject()->activeSelf());
  EXPECT_EQ(ShownHint(), std::string(LevelHintText(LevelHint::Egg)));
}

}  // namespace
}  // namespace game
