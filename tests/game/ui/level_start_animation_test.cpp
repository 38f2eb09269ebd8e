/*
 * The start animation of the level HUD is played against hand-placed panels and sampled at chosen
 * moments. The test wires every reference first, calls StartAnimation once, then advances the
 * driver in steps whose lengths add up: 1.4 s, 1.95 s and 2.35 s after the start. Each group of
 * expectations belongs to its moment, so changing one step shifts the later ones too.
 */
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/level_start_animation_controller.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class LevelStartAnimationTest : public test::EngineTest {
 protected:
  // The panels here are loose canvases placed by hand: no interface lays them out.
  LevelStartAnimationTest() { driver.runtime().RemoveSystem(&driver.ui()); }

  // The object is made under the HUD before its world position is set, so the numbers passed in
  // are final positions whatever the parent's transform is.
  engine::Transform* Make(const char* name, Vector3 position) {
    GameObject* object = GameObject::Create(name, hudObject);
    object->transform().SetPosition(position);
    return &object->transform();
  }

  // These initialisers run after the EngineTest base is constructed and before the constructor
  // body.
  GameObject* hudObject = GameObject::Create("Hud");
  LevelStartAnimationController* hud = hudObject->AddComponent<LevelStartAnimationController>();
  GameObject* testPanel = GameObject::Create("TestPanel");
};

TEST_F(LevelStartAnimationTest, HudFadesInSlidesToItsMarksThenPopsTheButtonsAndDropsTheBackdrop) {
  // The three marks are the slide targets. The panels start 10 units above them, so arriving shows
  // as y going from 20 to 10, or from 21 to 11.
  hud->_goalPanelTransform = Make("GoalMark", {0, 10, 0});
  hud->_goalsBackgroundTransform = Make("BackgroundMark", {0, 11, 0});
  hud->_movePanelTransform = Make("MovesMark", {5, 10, 0});
  hud->_goalsPanel = Make("Goals", {0, 20, 0});
  hud->_goalsPanel->gameObject()->AddComponent<engine::Canvas>();
  hud->_goalsBackground = Make("GoalsBackground", {0, 21, 0});
  hud->_goalsBackground->gameObject()->AddComponent<engine::Canvas>();
  GameObject* moves = Make("Moves", {5, 20, 0})->gameObject();
  hud->_movesPanel = moves->AddComponent<engine::RectTransform>();
  moves->AddComponent<engine::Canvas>();
  hud->_canvasGroup = hudObject->AddComponent<engine::CanvasGroup>();
  // The group starts transparent and the coins start inactive, so the later checks can only pass
  // if the animation changed them.
  hud->_canvasGroup->alpha = 0;
  hud->_currencyPanel = Make("Coins", {});
  hud->_currencyPanel->gameObject()->SetActive(false);
  hud->_settingsButton = Make("Settings", {});
  hud->_restartButton = Make("Restart", {});
  hud->_testPanel = &testPanel->transform();
  hud->_background = GameObject::Create("Backdrop")->AddComponent<engine::Image>();

  hud->StartAnimation();
  EXPECT_EQ(hud->_settingsButton->localScale(), Vector3{}) << "hidden at once";
  driver.RunSeconds(1.4);
  EXPECT_NEAR(hud->_canvasGroup->alpha, 1, 1e-5);
  EXPECT_EQ(hud->_goalsPanel->position(), (Vector3{0, 20, 0})) << "0.5 s after the fade";
  // At 1.95 s the slide is over and the panels sit exactly on their marks, hence the exact
  // comparison.
  driver.RunSeconds(0.55);
  EXPECT_EQ(hud->_goalsPanel->position(), (Vector3{0, 10, 0}));
  EXPECT_EQ(hud->_goalsBackground->position(), (Vector3{0, 11, 0}));
  EXPECT_EQ(hud->_movesPanel->transform().position(), (Vector3{5, 10, 0}));
  EXPECT_EQ(moves->GetComponent<engine::Canvas>()->sortingOrder, -1);
  EXPECT_EQ(hud->_goalsBackground->gameObject()->GetComponent<engine::Canvas>()->sortingOrder, -3);
  EXPECT_TRUE(hud->_currencyPanel->gameObject()->activeSelf());
  EXPECT_EQ(hudObject->parent(), testPanel);
  driver.RunSeconds(0.4);
  EXPECT_EQ(hud->_currencyPanel->localScale(), Vector3::One());
  // The restart button is caught in mid-pop, above its full size, so this value holds only for the
  // exact time run so far. The coins have already settled at scale one.
  EXPECT_NEAR(hud->_restartButton->localScale().x, 1.2386f, 1e-5);
  EXPECT_FALSE(hud->_background->gameObject()->activeSelf());
  EXPECT_NEAR(hud->_background->color.a, 0, 1e-5);
}

}  // namespace
}  // namespace game
