/*
 * Runs the screen switcher through whole screen changes and checks what follows: which panels are
 * active, how far popups have scaled, the time scale, the level-finished event and the order of
 * screens requested. The fixture builds bare panels and popups and connects them with
 * scene::WireScreens. A test then calls ChangeScreen or clicks a ButtonHandler, advances the clock
 * through driver, and reads the public fields of ScreenManager and CanvasController. Some state
 * changes inside the call and some only after an animation or a delay, so the amount of time run
 * before each check matters. Parameterised suites repeat a flow for several starting screens or
 * set-ups.
 */
#include "game/ui/screen_manager.h"

#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/level_manager.h"
#include "game/economy/coin_manager.h"
#include "game/pieces/level_editor_handler.h"
#include "game/scenes/home_builder.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/popup_builder.h"
#include "game/scenes/screen_wiring.h"
#include "game/services/game_data_manager.h"
#include "game/ui/button_handler.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/settings_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/sound_log.h"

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
  // Only this child is scaled by the animations, while base is switched on and off.
  Transform* body = nullptr;

  // With no parent given, the popup stands outside the game canvas.
  static Popup Make(const std::string& name, GameObject* parent = nullptr) {
    Popup popup;
    popup.base = GameObject::Create(name + "Panel", parent);
    popup.body = &GameObject::Create(name + "Popup", popup.base)->transform();
    // Scale 0 is the closed state and 1 the fully open one, which the tests read back through
    // scale().
    popup.body->SetLocalScale({0, 0, 0});
    popup.base->SetActive(false);
    return popup;
  }
  // One axis is enough, since Make sets all three alike.
  float scale() const { return body->localScale().x; }
  /// The popup as the builders hand it to the screen switcher.
  scene::Popup parts() const { return {base, body}; }
  /// A back button inside the popup.
  ButtonHandler* AddBackButton() const {
    // The button hangs under the base, beside the body, so the body's scale does not apply to it.
    GameObject* button = GameObject::Create("Back", base);
    button->AddComponent<engine::Button>();
    return button->AddComponent<ButtonHandler>();
  }
};

// Gives each test a wired ScreenManager with recorders for finished levels and requested screens.
// Members with initialisers are built before the constructor body runs, so the body can already
// use the canvas and popups.
class ScreenManagerTest : public test::EngineTest {
 protected:
  ScreenManagerTest() {
    hub = GameObject::Create("Events")->AddComponent<EventManager>();
    // Records each finished level as won (true) or lost (false), so a test can check both the
    // outcome and how often it was reported.
    finishHeard = hub->SubscribeOnFinishLevel([this](bool isWin) { finishes.push_back(isWin); });
    canvas = GameObject::Create("Canvas")->AddComponent<CanvasController>();
    canvas->levelFailedTMP = GameObject::Create("LevelFailed")->AddComponent<engine::Text>();
    // Half speed differs from the 1 expected later, so CreatedInGameplayWithGameTimeRunning can
    // tell that creating the switcher changed it.
    Time::SetTimeScale(0.5f);  // the switcher runs time when it is created
    screens = GameObject::Create("Screens")->AddComponent<ScreenManager>();
    scene::HudParts hud;
    hud.canvas = gameCanvas;
    hud.gamePanel = GameObject::Create("GamePanel", gameCanvas);
    hud.finishPanel = GameObject::Create("FinishPanel", gameCanvas);
    // The finish panel starts hidden, so a test that finds it active knows the screen change
    // showed it. The game panel is left active.
    hud.finishPanel->SetActive(false);
    hud.failPanel = finishFail.base;
    hud.failPopup = finishFail.body;
    scene::PopupParts popups;
    popups.redLine.popup = failRedline.parts();
    popups.moves.popup = failMove.parts();
    popups.redLineAndMoves.popup = failBoth.parts();
    popups.settings = settings.parts();
    popups.settingsBack = settings.AddBackButton();
    popups.shop = shop.parts();
    popups.shopBack = shop.AddBackButton();
    popups.noConnection = noConnection.parts();
    popups.noConnectionBack = noConnection.AddBackButton();
    scene::HomeParts home;
    home.mainMenuPanel = mainMenu.base;
    home.mainMenuPopup = mainMenu.body;
    home.noConnection = menuNoConnection.parts();
    home.noConnectionBack = menuNoConnection.AddBackButton();
    home.noConnectionOk =
        GameObject::Create("Ok", menuNoConnection.base)->AddComponent<engine::Button>();
    // Hands the parts over in the structs the scene builders use, so the tests rely on the same
    // wiring code for panels and back buttons. It needs the ScreenManager and all the parts to
    // exist already.
    scene::WireScreens(*screens, hud, popups, home);
    // Added after the wiring, so the list holds the requests made from here on, in order.
    screens->onScreenRequested.Add([this](ScreenType screen) { shown.push_back(screen); });
  }

  /// Longer than one open or close animation.
  void RunAnimation() { driver.RunSeconds(0.35); }

  // Must stay declared above the popups, because members are initialised in declaration order and
  // most popups take this object as their parent.
  GameObject* gameCanvas = GameObject::Create("GameCanvas");
  Popup failRedline = Popup::Make("FailRedline", gameCanvas);
  Popup failMove = Popup::Make("FailMove", gameCanvas);
  Popup failBoth = Popup::Make("FailRedLineMove", gameCanvas);
  Popup finishFail = Popup::Make("FinishFail", gameCanvas);
  Popup settings = Popup::Make("Settings", gameCanvas);
  Popup shop = Popup::Make("Shop", gameCanvas);
  Popup noConnection = Popup::Make("NoConnection", gameCanvas);
  // The two main menu popups have no parent, so hiding the children of the game canvas in HomeTest
  // leaves them alone.
  Popup mainMenu = Popup::Make("MainMenu");
  Popup menuNoConnection = Popup::Make("MainMenuNoConnection");
  EventManager* hub = nullptr;
  CanvasController* canvas = nullptr;
  ScreenManager* screens = nullptr;
  std::vector<bool> finishes;
  // Declared after finishes, so it is destroyed before the vector its handler writes to.
  engine::Subscription finishHeard;
  std::vector<ScreenType> shown;
};

TEST_F(ScreenManagerTest, CreatedInGameplayWithGameTimeRunning) {
  EXPECT_EQ(ScreenManager::instance, screens);
  EXPECT_EQ(screens->lastScreen, ScreenType::GAME);
  EXPECT_EQ(Time::TimeScale(), 1);
}

// One way in which a fail cannot be offered a continue, together with the offer that is asked for.
struct LostCase {
  const char* name;
  ScreenType offer;
  bool continuesUsedUp;  ///< else the offer's panel is missing
};

class FailWithoutOfferTest : public ScreenManagerTest,
                             public ::testing::WithParamInterface<LostCase> {};

// Asks for an offer that cannot be made and follows the fallback to the level-failed result, from
// the immediate state changes to the delayed opening of the popup.
TEST_P(FailWithoutOfferTest, GoesToTheFailedResultAndEndsTheLevelOnce) {
  const LostCase& c = GetParam();
  if (c.continuesUsedUp) {
    // A count equal to the maximum means that no continue is left.
    canvas->_currentContinueCount = canvas->_maximumContinueCount;
  } else {
    // Clears all three pointers, so the continue count stays below its limit and the missing panel
    // alone causes the fallback.
    screens->failRedlinePanel = screens->failMovePanel = screens->failRedLineMovePanel = nullptr;
  }
  // The stored level counts from 0 and the label from 1, so 4 is shown as "Level  5", with two
  // spaces.
  canvas->SetCurrentLevel(4);
  screens->ChangeScreen(c.offer);

  // Read before any frame runs, so the loss must be reported inside ChangeScreen itself.
  EXPECT_EQ(finishes, std::vector<bool>{false});
  EXPECT_EQ(screens->lastScreen, ScreenType::FINISH);
  EXPECT_EQ(shown, (std::vector<ScreenType>{c.offer, ScreenType::FINISH}))
      << "the offer is asked for, and the result is what opens";
  EXPECT_EQ(Time::TimeScale(), 1);
  for (const Popup* offer : {&failRedline, &failMove, &failBoth}) {
    EXPECT_FALSE(offer->base->activeSelf());
  }
  EXPECT_TRUE(screens->finishPanel->activeSelf());
  // The base is active from the start of the wait, although the body stays at scale 0 until the
  // delay has passed.
  EXPECT_TRUE(finishFail.base->activeSelf());
  driver.RunFrame();
  EXPECT_EQ(canvas->levelFailedTMP->text, "Level  5");
  // One frame and 0.45 s is still short of the 0.51 s delay. The next 0.4 s brings the total to
  // about 0.85 s, enough for the delay and the opening.
  driver.RunSeconds(0.45);
  EXPECT_EQ(finishFail.scale(), 0) << "opens after the close's 0.51 s";
  driver.RunSeconds(0.4);
  EXPECT_EQ(finishFail.scale(), 1);
  EXPECT_EQ(screens->currentBasePanel, finishFail.base);
  EXPECT_TRUE(canvas->isActivePanelButtons);
  // Counted again at the end to catch a second report made while the popup was opening.
  EXPECT_EQ(finishes.size(), 1u);
}

// The lambda turns each case's name into the test suffix. GoogleTest needs these suffixes to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    ScreenManager, FailWithoutOfferTest,
    ::testing::Values(LostCase{"RedlineUsedUp", ScreenType::FAIL_REDLINE, true},
                      LostCase{"MoveUsedUp", ScreenType::FAIL_MOVE, true},
                      LostCase{"BothUsedUp", ScreenType::FAIL_REDLINE_MOVE, true},
                      LostCase{"MoveNoPanel", ScreenType::FAIL_MOVE, false},
                      LostCase{"BothNoPanel", ScreenType::FAIL_REDLINE_MOVE, false}),
    [](const ::testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

// Follows an offer from opening to a continue. The time scale is 0 during the opening, so reaching
// scale 1 proves that the popup runs on real time.
TEST_F(ScreenManagerTest, OfferOpensOnRealTimeWhilePausedAndGameplayClosesItOnGameTime) {
  screens->ChangeScreen(ScreenType::FAIL_MOVE);
  EXPECT_EQ(screens->lastScreen, ScreenType::FAIL_MOVE);
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(failMove.base->activeSelf());
  EXPECT_FALSE(canvas->isActivePanelButtons) << "not before the popup is fully open";
  driver.RunSeconds(0.35);
  EXPECT_EQ(failMove.scale(), 1);
  // The current panel and body are what a later close acts on, so they must name this offer once
  // it is open.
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
  // The base stays active while the body shrinks and is switched off only when the close has
  // finished.
  EXPECT_TRUE(failMove.base->activeSelf());
  driver.RunSeconds(0.35);
  EXPECT_EQ(failMove.scale(), 0);
  EXPECT_FALSE(failMove.base->activeSelf());
  EXPECT_EQ(shown, (std::vector<ScreenType>{ScreenType::FAIL_MOVE, ScreenType::GAME}));
  EXPECT_TRUE(finishes.empty());
}

// No frame runs between the request and the check, so the price must be written during
// ChangeScreen. The CoinManager and the text have to be in place before that call.
TEST_F(ScreenManagerTest, OfferShowsTheCoinPriceOfItsContinue) {
  engine::GameObject::Create("Coins")->AddComponent<CoinManager>();
  canvas->moveContinueCostText = engine::GameObject::Create("Cost")->AddComponent<engine::Text>();
  screens->ChangeScreen(ScreenType::FAIL_MOVE);
  EXPECT_EQ(canvas->moveContinueCostText->text, "500");
}

// Calls OpenScreen and CloseScreen directly. The third argument of OpenScreen is the delay in
// seconds, and the last one chooses real time over game time.
TEST_F(ScreenManagerTest, WhilePausedOnlyUnscaledPopupsMove) {
  Time::SetTimeScale(0);
  Popup popup = Popup::Make("Any");
  screens->OpenScreen(popup.base, popup.body, 0, false);
  EXPECT_TRUE(popup.base->activeSelf());
  driver.RunSeconds(1);
  EXPECT_EQ(popup.scale(), 0) << "a scaled open stands still";
  // The current panel is recorded when an opening completes, not when it starts, so a stalled
  // popup never becomes current.
  EXPECT_EQ(screens->currentBasePanel, nullptr);

  Popup other = Popup::Make("Other");
  screens->OpenScreen(other.base, other.body, 0.2f, true);
  // After 0.45 s the 0.2 s delay has left only 0.25 s for the animation, which is not enough.
  // Another 0.1 s makes it 0.35 s and completes it.
  driver.RunSeconds(0.45);
  EXPECT_EQ(screens->currentBasePanel, nullptr) << "the delay counts too";
  driver.RunSeconds(0.1);
  EXPECT_EQ(other.scale(), 1);
  EXPECT_EQ(screens->currentBasePanel, other.base);
  EXPECT_TRUE(canvas->isActivePanelButtons);

  // Takes no panel: it closes the current one, which is other, because the first popup never
  // finished opening.
  screens->CloseScreen(true);
  EXPECT_FALSE(canvas->isActivePanelButtons);
  driver.RunSeconds(0.35);
  EXPECT_EQ(other.scale(), 0);
  EXPECT_FALSE(other.base->activeSelf());
}

// Declining an offer is a change to FINISH while the offer is up. The loss is reported at once,
// then the offer closes and the result opens after it.
TEST_F(ScreenManagerTest, ClosingAnOfferEndsTheLevelAsLost) {
  screens->ChangeScreen(ScreenType::FAIL_REDLINE);
  driver.RunSeconds(0.35);
  screens->ChangeScreen(ScreenType::FINISH);  // the offer's close button
  EXPECT_EQ(finishes, std::vector<bool>{false});
  EXPECT_FALSE(canvas->isActivePanelButtons);
  driver.RunSeconds(0.35);
  EXPECT_FALSE(failRedline.base->activeSelf()) << "closed on real time";
  EXPECT_TRUE(finishFail.base->activeSelf());
  // With the 0.35 s above this makes 0.85 s, past the 0.51 s delay and the opening that follows.
  driver.RunSeconds(0.5);
  EXPECT_EQ(screens->currentBasePanel, finishFail.base);
  EXPECT_EQ(shown, (std::vector<ScreenType>{ScreenType::FAIL_REDLINE, ScreenType::FINISH}));
}

// Checks that one fail gives one sound, whichever popup announces it, and that returning to the
// offer or declining it adds none.
TEST_F(ScreenManagerTest, AFailSoundsOnceWhenItsOfferOrElseTheFailedResultOpens) {
  test::SoundLog played;
  screens->ChangeScreen(ScreenType::FAIL_MOVE);
  EXPECT_EQ(played.Count("fail"), 1) << "the offer";
  RunAnimation();
  screens->ChangeScreen(ScreenType::SHOP);
  RunAnimation();
  screens->shopBackButton->OnClickButton();  // the same offer again: no new fail
  // One second covers the shop's close, the 0.51 s wait and the opening of the offer.
  driver.RunSeconds(1);
  EXPECT_EQ(played.Count("fail"), 1);
  screens->ChangeScreen(ScreenType::FINISH);  // declined
  EXPECT_EQ(played.Count("fail"), 1) << "the offer sounded this fail already";

  // No continue left: the result opens at once, and sounds once.
  played.Clear();
  // Set by hand so that the next request counts as a fresh fail out of gameplay.
  screens->lastScreen = ScreenType::GAME;
  canvas->_currentContinueCount = canvas->_maximumContinueCount;
  screens->ChangeScreen(ScreenType::FAIL_REDLINE);
  // The request passes through both the offer and the result, yet the whole list must hold a
  // single clip.
  EXPECT_EQ(played.Clips(), std::vector<std::string>{"fail"});
}

// A click passes the button's toScreen to the switcher, with no further wiring needed for a
// handler made on the spot.
TEST_F(ScreenManagerTest, ButtonRequestsItsTargetScreen) {
  auto* button = GameObject::Create("ShopButton")->AddComponent<ButtonHandler>();
  button->toScreen = ScreenType::SHOP;
  button->OnClickButton();
  EXPECT_EQ(screens->lastScreen, ScreenType::SHOP);
  EXPECT_EQ(shown, std::vector<ScreenType>{ScreenType::SHOP});
  EXPECT_EQ(ToString(ScreenType::FAIL_REDLINE_MOVE), "FAIL_REDLINE_MOVE");
  EXPECT_EQ(ToString(ScreenType::NO_CONNECTION), "NO_CONNECTION");
}

TEST_F(ScreenManagerTest, SettingsBackButtonRunsGameTimeAndClosesOnGameTime) {
  GameObject::Create("Settings")->AddComponent<SettingsManager>();
  // Cleared after the SettingsManager is created, because creating it writes the defaults. A key
  // found later must therefore come from opening the settings.
  engine::PlayerPrefs::DeleteAll();
  screens->ChangeScreen(ScreenType::SETTINGS);
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("Sound")) << "the switches were refreshed";
  // Asserted before the click, since the rest of the test depends on the back button leading to
  // gameplay.
  ASSERT_EQ(screens->settingsBackButton->toScreen, ScreenType::GAME);
  RunAnimation();
  EXPECT_EQ(settings.scale(), 1) << "opens on real time while paused";

  screens->settingsBackButton->OnClickButton();
  EXPECT_EQ(Time::TimeScale(), 1) << "time runs before the close starts";
  EXPECT_FALSE(canvas->isActivePanelButtons);
  // Stops game time again just after the close has started. A close on real time would reach scale
  // 0 within the second that follows, so staying at 1 tells the two apart.
  Time::SetTimeScale(0);
  driver.RunSeconds(1);
  EXPECT_EQ(settings.scale(), 1) << "the close plays on game time";
  Time::SetTimeScale(1);
  RunAnimation();
  EXPECT_EQ(settings.scale(), 0);
  EXPECT_FALSE(settings.base->activeSelf());
}

// The shop replaces the offer, and its back button must lead to the screen it was opened from. The
// shop's close and the offer's delayed opening then overlap, and each must act on its own popup.
TEST_F(ScreenManagerTest, ShopBackButtonReopensTheOfferWithoutANewFail) {
  screens->ChangeScreen(ScreenType::FAIL_MOVE);
  RunAnimation();
  screens->ChangeScreen(ScreenType::SHOP);  // a coin continue the player cannot pay
  ASSERT_EQ(screens->shopBackButton->toScreen, ScreenType::FAIL_MOVE);
  RunAnimation();
  EXPECT_FALSE(failMove.base->activeSelf());
  driver.RunSeconds(0.5);
  EXPECT_EQ(screens->currentBasePanel, shop.base);

  // Backing out is no new fail: the continue limit is not checked again.
  canvas->_currentContinueCount = canvas->_maximumContinueCount;
  // The continue count now stands at its limit, so a fresh fail would end the level here. The
  // empty finishes list below shows that the return path skips that check.
  screens->shopBackButton->OnClickButton();
  EXPECT_EQ(screens->lastScreen, ScreenType::FAIL_MOVE);
  EXPECT_TRUE(failMove.base->activeSelf());
  RunAnimation();
  EXPECT_FALSE(shop.base->activeSelf()) << "the close took the shop, not the offer";
  // 0.35 s and 0.1 s make 0.45 s, still inside the wait. The next 0.4 s completes the opening.
  driver.RunSeconds(0.1);
  EXPECT_EQ(failMove.scale(), 0) << "the offer waits 0.51 s";
  driver.RunSeconds(0.4);
  EXPECT_EQ(failMove.scale(), 1);
  EXPECT_EQ(screens->currentBasePanel, failMove.base);
  EXPECT_TRUE(failMove.base->activeSelf());
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(finishes.empty());
  EXPECT_FALSE(finishFail.base->activeSelf());
  EXPECT_EQ(shown, (std::vector<ScreenType>{ScreenType::FAIL_MOVE, ScreenType::SHOP,
                                            ScreenType::FAIL_MOVE}));
}

// The parameter is the screen the player leaves for the main menu.
class HomeTest : public ScreenManagerTest, public ::testing::WithParamInterface<ScreenType> {};

TEST_P(HomeTest, StopsGameplayAndOpensTheMainMenu) {
  auto* levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
  levels->CurrentLevelEditorHandler =
      GameObject::Create("LevelObstacles")->AddComponent<LevelEditorHandler>();
  // The result popup is still inside its 0.51 s wait when HOME is requested, so its pending
  // opening has to be cancelled too. In the GAME case nothing is pending.
  if (GetParam() == ScreenType::FINISH) {
    canvas->_currentContinueCount = canvas->_maximumContinueCount;
    screens->ChangeScreen(ScreenType::FAIL_REDLINE);
    ASSERT_EQ(screens->lastScreen, ScreenType::FINISH);
  }
  // An extra panel is switched on so that the loop below has more than the current screen to find
  // hidden.
  failBoth.base->SetActive(true);
  Transform& other = GameObject::Create("Moving")->transform();
  // Runs on real time, so a time scale of 0 would not stop it. Only killing the tween keeps the
  // scale at 1.
  engine::Tweens::Scale(other, 3.0f, 1.0f).SetUpdate(true);

  screens->ChangeScreen(ScreenType::HOME);
  EXPECT_EQ(Time::TimeScale(), 0);
  for (int i = 0; i < gameCanvas->childCount(); ++i) {
    EXPECT_FALSE(gameCanvas->GetChild(i)->activeSelf()) << gameCanvas->GetChild(i)->name();
  }
  EXPECT_FALSE(levels->CurrentLevelEditorHandler->gameObject()->activeSelf());
  EXPECT_FALSE(engine::Tweens::IsTweening(&other));
  EXPECT_TRUE(mainMenu.base->activeSelf());
  // Long enough for the menu to open, which shows that its own tween starts after the others are
  // killed.
  RunAnimation();
  EXPECT_EQ(other.localScale().x, 1) << "killed before it started";
  EXPECT_EQ(mainMenu.scale(), 1);
  EXPECT_EQ(screens->currentBasePanel, mainMenu.base);
  EXPECT_FALSE(finishFail.base->activeSelf()) << "the level-failed open was killed too";
  EXPECT_EQ(screens->lastScreen, ScreenType::HOME);
}

INSTANTIATE_TEST_SUITE_P(ScreenManager, HomeTest,
                         ::testing::Values(ScreenType::GAME, ScreenType::FINISH),
                         [](const ::testing::TestParamInfo<ScreenType>& info) {
                           return std::string(ToString(info.param));
                         });

class GameClosesNothingTest : public ScreenManagerTest,
                              public ::testing::WithParamInterface<ScreenType> {};

// Requests GAME while a popup is up that this change does not close. Gameplay time resumes, but
// the popup must stay open at full scale.
TEST_P(GameClosesNothingTest, FromTheResultOrTheNotice) {
  // The popup on top: the level-failed result, or the notice over an offer.
  const Popup* top = &finishFail;
  if (GetParam() == ScreenType::FINISH) {
    canvas->_currentContinueCount = canvas->_maximumContinueCount;
    screens->ChangeScreen(ScreenType::FAIL_MOVE);
    driver.RunSeconds(1);
  } else {
    top = &noConnection;
    screens->ChangeScreen(ScreenType::FAIL_MOVE);
    RunAnimation();
    screens->ChangeScreen(ScreenType::NO_CONNECTION);
    RunAnimation();
  }
  ASSERT_EQ(screens->lastScreen, GetParam());
  ASSERT_EQ(screens->currentBasePanel, top->base);

  screens->ChangeScreen(ScreenType::GAME);
  EXPECT_EQ(Time::TimeScale(), 1);
  // A close switches this flag off as it starts, so finding it still on shows that none began.
  EXPECT_TRUE(canvas->isActivePanelButtons) << "no close started";
  driver.RunSeconds(1);
  EXPECT_TRUE(top->base->activeSelf());
  EXPECT_EQ(top->scale(), 1);
  EXPECT_TRUE(screens->gamePanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(ScreenManager, GameClosesNothingTest,
                         ::testing::Values(ScreenType::FINISH, ScreenType::NO_CONNECTION),
                         [](const ::testing::TestParamInfo<ScreenType>& info) {
                           return std::string(ToString(info.param));
                         });

// Unlike the shop, the notice opens on top of the offer without closing it. Going back closes the
// notice alone and then opens the offer again, which makes it current.
TEST_F(ScreenManagerTest, NoticeOverAnOfferLeavesItOpenAndBackReturnsToIt) {
  screens->ChangeScreen(ScreenType::FAIL_REDLINE);
  RunAnimation();
  screens->ChangeScreen(ScreenType::NO_CONNECTION);  // a rewarded continue without internet
  ASSERT_EQ(screens->NoConnectionBackButton->toScreen, ScreenType::FAIL_REDLINE);
  RunAnimation();
  EXPECT_EQ(screens->currentBasePanel, noConnection.base);
  EXPECT_TRUE(failRedline.base->activeSelf());
  EXPECT_EQ(failRedline.scale(), 1);

  screens->NoConnectionBackButton->OnClickButton();
  EXPECT_FALSE(canvas->isActivePanelButtons);
  RunAnimation();
  EXPECT_FALSE(noConnection.base->activeSelf());
  EXPECT_TRUE(failRedline.base->activeSelf());
  // The offer is visible all along, but becomes current only when its second opening completes.
  // Its base being active is therefore no sign that its buttons work.
  EXPECT_NE(screens->currentBasePanel, failRedline.base) << "the offer opens again after 0.51 s";
  driver.RunSeconds(0.5);
  EXPECT_EQ(screens->currentBasePanel, failRedline.base);
  EXPECT_TRUE(canvas->isActivePanelButtons);
  EXPECT_EQ(failRedline.scale(), 1);
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(finishes.empty());
  EXPECT_EQ(shown, (std::vector<ScreenType>{ScreenType::FAIL_REDLINE, ScreenType::NO_CONNECTION,
                                            ScreenType::FAIL_REDLINE}));
}

// One start-up situation and the screen expected after the first frame.
struct FirstFrameCase {
  const char* name;
  bool withGameData;
  bool fromRestart;
  bool fromStart;
  int completedLevels;
  ScreenType first;
  bool winButtonsLaidOut;  ///< the gameplay start-up of the canvas ran (shown level 5 on)
};

class FirstFrameTest : public ScreenManagerTest,
                       public ::testing::WithParamInterface<FirstFrameCase> {};

// Sets up the state before the first frame, because that frame picks the screen. With 6 completed
// levels, either flag gives GAME; with both off, the result is HOME. With 0 completed, gameplay
// starts without a flag.
TEST_P(FirstFrameTest, ChoosesGameplayOrTheMainMenuAndClearsTheFlags) {
  const FirstFrameCase& c = GetParam();
  // Stays null in the case without game data, which must still start in gameplay.
  GameDataManager* data = nullptr;
  if (c.withGameData) {
    data = GameObject::Create("GameData")->AddComponent<GameDataManager>();
    data->fromRestart = c.fromRestart;
    data->fromStart = c.fromStart;
  }
  canvas->SetCurrentLevel(c.completedLevels);
  GameObject* next = GameObject::Create("Next");
  next->SetActive(false);
  canvas->nextButton = next->AddComponent<engine::Button>();

  driver.RunFrame();
  EXPECT_EQ(screens->lastScreen, c.first);
  EXPECT_EQ(mainMenu.base->activeSelf(), c.first == ScreenType::HOME);
  // The next button's scale serves as a marker: 0.7 if the canvas start-up laid out the win
  // buttons, 1 if it did not. LaterLevelPastShownFive expects 1 although its level is high enough,
  // because it goes to the main menu.
  EXPECT_EQ(next->transform().localScale().x, c.winButtonsLaidOut ? 0.7f : 1.0f);
  if (data) {
    // The flags are used up by one start, so they cannot affect a later one.
    EXPECT_FALSE(data->fromRestart);
    EXPECT_FALSE(data->fromStart);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ScreenManager, FirstFrameTest,
    ::testing::Values(
        FirstFrameCase{"Restart", true, true, false, 6, ScreenType::GAME, true},
        FirstFrameCase{"StartButton", true, false, true, 6, ScreenType::GAME, true},
        FirstFrameCase{"FirstLevel", true, false, false, 0, ScreenType::GAME, false},
        FirstFrameCase{"LaterLevel", true, false, false, 1, ScreenType::HOME, false},
        FirstFrameCase{"LaterLevelPastShownFive", true, false, false, 6, ScreenType::HOME, false},
        FirstFrameCase{"NoGameData", false, false, false, 6, ScreenType::GAME, false}),
    [](const ::testing::TestParamInfo<FirstFrameCase>& info) {
      return std::string(info.param.name);
    });

// Asked for from the main menu, NO_CONNECTION opens the menu's own notice and not the one on the
// game canvas.
TEST_F(ScreenManagerTest, MainMenuNoticeButtonsWorkOnlyWhileItIsUp) {
  screens->ChangeScreen(ScreenType::HOME);
  screens->ChangeScreen(ScreenType::NO_CONNECTION);
  engine::Button* back = screens->MainMenuNoConnectionBackButton->GetComponent<engine::Button>();
  EXPECT_TRUE(screens->MainMenuNoConnectionOkButton->enabled());
  EXPECT_TRUE(back->enabled());
  ASSERT_EQ(screens->MainMenuNoConnectionBackButton->toScreen, ScreenType::HOME);
  RunAnimation();
  EXPECT_EQ(screens->currentBasePanel, menuNoConnection.base);

  screens->MainMenuNoConnectionBackButton->OnClickButton();
  // Both buttons are off as soon as the click returns, before the notice has finished closing, so
  // a second click cannot land during the animation.
  EXPECT_FALSE(screens->MainMenuNoConnectionOkButton->enabled());
  EXPECT_FALSE(back->enabled());
  RunAnimation();
  EXPECT_FALSE(menuNoConnection.base->activeSelf());
  EXPECT_TRUE(mainMenu.base->activeSelf());
}

}  // namespace
}  // namespace game
