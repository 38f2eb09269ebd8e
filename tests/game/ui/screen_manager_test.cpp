#include "game/ui/screen_manager.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/ui/button_handler.h"
#include "game/ui/canvas_controller.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::Time;
using engine::Transform;

/// A popup as authored: a base panel, inactive, holding its body at scale 0.
struct Popup {
  GameObject* base = nullptr;
  Transform* body = nullptr;

  static Popup Make(const std::string& name) {
    Popup popup;
    popup.base = GameObject::Create(name + "Panel");
    popup.body = &GameObject::Create(name + "Popup", popup.base)->transform();
    popup.body->SetLocalScale({0, 0, 0});
    popup.base->SetActive(false);
    return popup;
  }
  float scale() const { return body->localScale().x; }
};

class ScreenManagerTest : public test::EngineTest {
 protected:
  ScreenManagerTest() {
    hub = GameObject::Create("Events")->AddComponent<EventManager>();
    hub->AddOnFinishLevel([this](bool isWin) { finishes.push_back(isWin); });
    canvas = GameObject::Create("Canvas")->AddComponent<CanvasController>();
    canvas->levelFailedTMP = GameObject::Create("LevelFailed")->AddComponent<engine::Text>();
    Time::SetTimeScale(0.5f);  // the switcher runs time when it is created
    screens = GameObject::Create("Screens")->AddComponent<ScreenManager>();
    screens->gamePanel = GameObject::Create("GamePanel");
    screens->finishPanel = GameObject::Create("FinishPanel");
    screens->finishPanel->SetActive(false);
    screens->failRedlinePanel = failRedline.base;
    screens->failRedlinePopup = failRedline.body;
    screens->failMovePanel = failMove.base;
    screens->failMovePopup = failMove.body;
    screens->failRedLineMovePanel = failBoth.base;
    screens->failRedLineMovePopup = failBoth.body;
    screens->finishFailPanel = finishFail.base;
    screens->finishFailPopup = finishFail.body;
    screens->onScreenRequested.Add([this](ScreenType screen) { shown.push_back(screen); });
  }

  Popup failRedline = Popup::Make("FailRedline");
  Popup failMove = Popup::Make("FailMove");
  Popup failBoth = Popup::Make("FailRedLineMove");
  Popup finishFail = Popup::Make("FinishFail");
  EventManager* hub = nullptr;
  CanvasController* canvas = nullptr;
  ScreenManager* screens = nullptr;
  std::vector<bool> finishes;
  std::vector<ScreenType> shown;
};

TEST_F(ScreenManagerTest, CreatedInGameplayWithGameTimeRunning) {
  EXPECT_EQ(ScreenManager::instance, screens);
  EXPECT_EQ(screens->lastScreen, ScreenType::GAME);
  EXPECT_EQ(Time::TimeScale(), 1);
}

struct LostCase {
  const char* name;
  ScreenType offer;
  bool continuesUsedUp;  ///< else the offer's panel is missing
};

class FailWithoutOfferTest : public ScreenManagerTest,
                             public ::testing::WithParamInterface<LostCase> {};

TEST_P(FailWithoutOfferTest, GoesToTheFailedResultAndEndsTheLevelOnce) {
  const LostCase& c = GetParam();
  if (c.continuesUsedUp) {
    canvas->_currentContinueCount = canvas->_maximumContinueCount;
  } else {
    screens->failRedlinePanel = screens->failMovePanel = screens->failRedLineMovePanel = nullptr;
  }
  canvas->SetCurrentLevel(4);
  screens->ChangeScreen(c.offer);

  EXPECT_EQ(finishes, std::vector<bool>{false});
  EXPECT_EQ(screens->lastScreen, ScreenType::FINISH);
  EXPECT_EQ(shown, (std::vector<ScreenType>{c.offer, ScreenType::FINISH}))
      << "the offer is asked for, and the result is what opens";
  EXPECT_EQ(Time::TimeScale(), 1);
  for (const Popup* offer : {&failRedline, &failMove, &failBoth}) {
    EXPECT_FALSE(offer->base->activeSelf());
  }
  EXPECT_TRUE(screens->finishPanel->activeSelf());
  EXPECT_TRUE(finishFail.base->activeSelf());
  driver.RunFrame();
  EXPECT_EQ(canvas->levelFailedTMP->text, "Level  5");
  driver.RunSeconds(0.45);
  EXPECT_EQ(finishFail.scale(), 0) << "opens after the close's 0.51 s";
  driver.RunSeconds(0.4);
  EXPECT_EQ(finishFail.scale(), 1);
  EXPECT_EQ(screens->currentBasePanel, finishFail.base);
  EXPECT_TRUE(canvas->isActivePanelButtons);
  EXPECT_EQ(finishes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenManager, FailWithoutOfferTest,
    ::testing::Values(LostCase{"RedlineUsedUp", ScreenType::FAIL_REDLINE, true},
                      LostCase{"MoveUsedUp", ScreenType::FAIL_MOVE, true},
                      LostCase{"BothUsedUp", ScreenType::FAIL_REDLINE_MOVE, true},
                      LostCase{"MoveNoPanel", ScreenType::FAIL_MOVE, false},
                      LostCase{"BothNoPanel", ScreenType::FAIL_REDLINE_MOVE, false}),
    [](const ::testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenManagerTest, OfferOpensOnRealTimeWhilePausedAndGameplayClosesItOnGameTime) {
  screens->ChangeScreen(ScreenType::FAIL_MOVE);
  EXPECT_EQ(screens->lastScreen, ScreenType::FAIL_MOVE);
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(failMove.base->activeSelf());
  EXPECT_FALSE(canvas->isActivePanelButtons) << "not before the popup is fully open";
  driver.RunSeconds(0.35);
  EXPECT_EQ(failMove.scale(), 1);
  EXPECT_EQ(screens->currentBasePanel, failMove.base);
  EXPECT_EQ(screens->currentAnimationPanel, failMove.body);
  EXPECT_TRUE(canvas->isActivePanelButtons);
  EXPECT_TRUE(finishes.empty());

  // A continue: gameplay time runs first, so the close plays on game time.
  screens->gamePanel->SetActive(false);
  screens->ChangeScreen(ScreenType::GAME);
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(canvas->isActivePanelButtons);
  EXPECT_TRUE(screens->gamePanel->activeSelf());
  EXPECT_TRUE(failMove.base->activeSelf());
  driver.RunSeconds(0.35);
  EXPECT_EQ(failMove.scale(), 0);
  EXPECT_FALSE(failMove.base->activeSelf());
  EXPECT_EQ(shown, (std::vector<ScreenType>{ScreenType::FAIL_MOVE, ScreenType::GAME}));
  EXPECT_TRUE(finishes.empty());
}

TEST_F(ScreenManagerTest, WhilePausedOnlyUnscaledPopupsMove) {
  Time::SetTimeScale(0);
  Popup popup = Popup::Make("Any");
  screens->OpenScreen(popup.base, popup.body, 0, false);
  EXPECT_TRUE(popup.base->activeSelf());
  driver.RunSeconds(1);
  EXPECT_EQ(popup.scale(), 0) << "a scaled open stands still";
  EXPECT_EQ(screens->currentBasePanel, nullptr);

  Popup other = Popup::Make("Other");
  screens->OpenScreen(other.base, other.body, 0.2f, true);
  driver.RunSeconds(0.45);
  EXPECT_EQ(screens->currentBasePanel, nullptr) << "the delay counts too";
  driver.RunSeconds(0.1);
  EXPECT_EQ(other.scale(), 1);
  EXPECT_EQ(screens->currentBasePanel, other.base);
  EXPECT_TRUE(canvas->isActivePanelButtons);

  screens->CloseScreen(true);
  EXPECT_FALSE(canvas->isActivePanelButtons);
  driver.RunSeconds(0.35);
  EXPECT_EQ(other.scale(), 0);
  EXPECT_FALSE(other.base->activeSelf());
}

TEST_F(ScreenManagerTest, ClosingAnOfferEndsTheLevelAsLost) {
  screens->ChangeScreen(ScreenType::FAIL_REDLINE);
  driver.RunSeconds(0.35);
  screens->ChangeScreen(ScreenType::FINISH);  // the offer's close button
  EXPECT_EQ(finishes, std::vector<bool>{false});
  EXPECT_FALSE(canvas->isActivePanelButtons);
  driver.RunSeconds(0.35);
  EXPECT_FALSE(failRedline.base->activeSelf()) << "closed on real time";
  EXPECT_TRUE(finishFail.base->activeSelf());
  driver.RunSeconds(0.5);
  EXPECT_EQ(screens->currentBasePanel, finishFail.base);
  EXPECT_EQ(shown, (std::vector<ScreenType>{ScreenType::FAIL_REDLINE, ScreenType::FINISH}));
}

TEST_F(ScreenManagerTest, ButtonRequestsItsTargetScreen) {
  auto* button = GameObject::Create("ShopButton")->AddComponent<ButtonHandler>();
  button->toScreen = ScreenType::SHOP;
  button->OnClickButton();
  EXPECT_EQ(screens->lastScreen, ScreenType::SHOP);
  EXPECT_EQ(shown, std::vector<ScreenType>{ScreenType::SHOP});
  EXPECT_EQ(ToString(ScreenType::FAIL_REDLINE_MOVE), "FAIL_REDLINE_MOVE");
  EXPECT_EQ(ToString(ScreenType::NO_CONNECTION), "NO_CONNECTION");
}

}  // namespace
}  // namespace game
