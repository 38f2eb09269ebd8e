/*
 * Moves the game between the main menu, gameplay and the popups through one switch on the
 * requested screen, where the screen requested before decides what is opened, closed, paused or
 * reported. Opening and closing are scale tweens that finish after the request has returned:
 * lastScreen changes at once, but the current popup pair changes only when an opening completes.
 * Start picks the first screen, and every switch to HOME also starts the routine that may bring up
 * the daily spin.
 */
#include "game/ui/screen_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/core/event_manager.h"
#include "game/core/level_manager.h"
#include "game/dailyspin/daily_luck_manager.h"
#include "game/dailyspin/spin_controller.h"
#include "game/economy/coin_manager.h"
#include "game/pieces/level_editor_handler.h"
#include "game/play/ui_controller.h"
#include "game/services/analytics.h"
#include "game/services/game_data_manager.h"
#include "game/services/max_manager.h"
#include "game/ui/button_handler.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/main_menu_manager.h"
#include "game/ui/settings_manager.h"
#include "game/ui/sound_manager.h"

#include <string_view>

namespace game {
namespace {

constexpr float kPopupSeconds = 0.3f;
/// Longer than a close, so that the closing popup is gone before the next one is recorded.
constexpr float kAfterCloseDelay = 0.51f;
/// The level number from which a new spin day opens the daily spin on the main menu.
constexpr int kFirstLevelOfTheDailyPopup = 4;

// At time scale 0 only tweens updated on real time advance, so popups opened over stopped time
// pass true for unScale.
void Pause() { engine::Time::SetTimeScale(0); }
void Run() { engine::Time::SetTimeScale(1); }

// CloseScreen clears this flag at once and a completed opening sets it again, so it stays off for
// the whole of a close followed by an opening.
void SetPanelButtonsActive(bool active) {
  if (CanvasController* canvas = CanvasController::instance) canvas->isActivePanelButtons = active;
}

bool IsFailOffer(ScreenType screen) {
  return screen == ScreenType::FAIL_REDLINE || screen == ScreenType::FAIL_MOVE ||
         screen == ScreenType::FAIL_REDLINE_MOVE;
}

void SetTarget(ButtonHandler* back, ScreenType screen) {
  if (back) back->toScreen = screen;
}

void SetButtonEnabled(engine::Button* button, bool enabled) {
  if (button) button->SetEnabled(enabled);
}

// Goes to the button found through the handler; when there is none, the overload above skips the
// step.
void SetButtonEnabled(ButtonHandler* handler, bool enabled) {
  if (handler) SetButtonEnabled(handler->GetComponent<engine::Button>(), enabled);
}

void RefreshSettings() {
  if (SettingsManager* settings = SettingsManager::instance) settings->UpdateTexts();
}

/// The shop type the coin shop is reported with when it opens from `from`.
std::string_view ShopTypeOf(ScreenType from) {
  switch (from) {
    case ScreenType::GAME:
      return "Game";
    case ScreenType::FAIL_REDLINE:
      return "Redline";
    case ScreenType::FAIL_MOVE:
      return "Move";
    case ScreenType::BOOSTER_SHOP:
      return "Booster";
    case ScreenType::FAIL_REDLINE_MOVE:
      return "RedlineMove";
    default:
      return "NoConnection";  // the only other screen the shop opens from
  }
}

void ReportShopEntered(ScreenType from) {
  if (Analytics* analytics = Analytics::Instance) analytics->ShopEntered(ShopTypeOf(from));
}

/// A continue offer asked for from `from` (gameplay): the level's step report.
void ReportMissionStep(ScreenType from) {
  // CurrentLevel counts completed levels, so 3 completed is reported as level 4. Without a canvas
  // the level is reported as 1; without analytics or game data nothing is reported.
  Analytics* analytics = Analytics::Instance;
  const GameDataManager* data = GameDataManager::instance;
  const CanvasController* canvas = CanvasController::instance;
  if (!analytics || !data) return;
  analytics->MissionStep(canvas ? canvas->CurrentLevel() + 1 : 1, data->LevelAttemptNumber(),
                         ToString(from), data->Records());
}

void HideLevelObstacles() {
  const LevelManager* levels = LevelManager::Instance;
  if (levels && levels->CurrentLevelEditorHandler) {
    levels->CurrentLevelEditorHandler->gameObject()->SetActive(false);
  }
}

}  // namespace

void ScreenManager::ChangeScreen(ScreenType currentScreen) {
  onScreenRequested.Raise(currentScreen);
  // Read after the event, so a subscriber that requests a screen itself changes the origin this
  // request acts on. The local copy then keeps the origin fixed for the rest of the switch.
  const ScreenType from = lastScreen;
  switch (currentScreen) {
    case ScreenType::HOME:
      // Has to come before the opening or closing below, whose new tweens it would otherwise kill.
      engine::Tweens::KillAll();
      Pause();
      if (engine::GameObject* gameCanvas = GameCanvas.get()) {
        // This covers the gameplay view as well as its popups; the GAME case switches gamePanel
        // back on.
        for (int i = 0; i < gameCanvas->childCount(); ++i)
          gameCanvas->GetChild(i)->SetActive(false);
      }
      // The routine waits by itself, so the rest of this case does not depend on its progress.
      StartCoroutine(PopupQueueCo());
      if (MaxManager* ads = MaxManager::instance) ads->HideBanner();
      switch (from) {
        case ScreenType::GAME:
        case ScreenType::FINISH:
          OpenScreen(_mainMenuPanel.get(), _mainMenuPopup.get(), 0, true);
          // Leaving a level midway is a level end too.
          if (MaxManager* ads = MaxManager::instance; ads && from == ScreenType::GAME) {
            ads->ShowInterstitial();
          }
          HideLevelObstacles();
          break;
        case ScreenType::MAINMENU_SETTINGS:
          // Stays disabled until the next request for these settings from HOME enables it again.
          SetButtonEnabled(_mainMenuSettingsBackButton.get(), false);
          CloseScreen(true);
          break;
        case ScreenType::NO_CONNECTION:
          SetButtonEnabled(MainMenuNoConnectionOkButton.get(), false);
          SetButtonEnabled(MainMenuNoConnectionBackButton.get(), false);
          CloseScreen(true);
          break;
        default:
          break;
      }
      break;

    case ScreenType::GAME:
      // Must precede the close below, which runs on game time: at scale 0 it would never finish
      // and the popup's panel would stay active.
      Run();
      switch (from) {
        case ScreenType::HOME:
        case ScreenType::SETTINGS:
        case ScreenType::SHOP:
        case ScreenType::FAIL_REDLINE:
        case ScreenType::FAIL_MOVE:
        case ScreenType::BOOSTER_SHOP:
        case ScreenType::FAIL_REDLINE_MOVE:
          CloseScreen(false);  // time runs again, so the close plays on game time
          break;
        default:
          break;
      }
      if (engine::GameObject* panel = gamePanel.get()) panel->SetActive(true);
      break;

    case ScreenType::SETTINGS:
      if (from == ScreenType::GAME) {
        SetTarget(settingsBackButton.get(), ScreenType::GAME);
        // Stopping time right after this does not hold up the opening, which is on real time.
        OpenScreen(settingsPanel.get(), settingsPopup.get(), 0, true);
        Pause();
      }
      RefreshSettings();
      break;

    case ScreenType::SHOP:
      if (from == ScreenType::GAME) {
        SetTarget(shopBackButton.get(), ScreenType::GAME);
        OpenScreen(shopPanel.get(), shopPopup.get(), 0, true);
        ReportShopEntered(from);
        Pause();
      } else if (IsFailOffer(from) || from == ScreenType::BOOSTER_SHOP ||
                 from == ScreenType::NO_CONNECTION) {
        // Back from the shop returns to the popup it was opened over; the notice's own back
        // button already knows where to go.
        if (from != ScreenType::NO_CONNECTION) SetTarget(shopBackButton.get(), from);
        CloseScreen(true);
        // Counted from the request, the old popup reaches scale 0 and is deactivated at 0.3 s,
        // this one starts to grow at 0.51 s and becomes the current popup at 0.81 s. A delay under
        // 0.3 s less the opening time is the only way to be recorded too early.
        OpenScreen(shopPanel.get(), shopPopup.get(), kAfterCloseDelay, true);
        ReportShopEntered(from);
      }
      break;

    case ScreenType::FAIL_REDLINE:
    case ScreenType::FAIL_MOVE:
    case ScreenType::FAIL_REDLINE_MOVE: {
      lastFailOffer = currentScreen;
      // The redline pair is the default, and the two other offers replace both pointers together
      // so that panel and popup match.
      engine::GameObject* panel = failRedlinePanel.get();
      engine::Transform* popup = failRedlinePopup.get();
      if (currentScreen == ScreenType::FAIL_MOVE) {
        panel = failMovePanel.get();
        popup = failMovePopup.get();
      } else if (currentScreen == ScreenType::FAIL_REDLINE_MOVE) {
        panel = failRedLineMovePanel.get();
        popup = failRedLineMovePopup.get();
      }
      if (from == ScreenType::GAME) {
        // Reported for every fail from gameplay, whether or not a continue is left.
        ReportMissionStep(from);
        CanvasController* canvas = CanvasController::instance;
        // No continue left, or no offer to show: the level is lost. The nested request sees
        // GAME as the screen it comes from and leaves FINISH recorded.
        if ((canvas && canvas->_currentContinueCount >= canvas->_maximumContinueCount) || !panel) {
          // With a maximum of 2, fails at counts 0 and 1 get an offer and a fail at 2 comes here.
          ChangeScreen(ScreenType::FINISH);
          // Leaving now skips the assignment at the end, which would overwrite the recorded FINISH
          // with the offer.
          return;
        }
        // Set before the panel is activated, so the offer does not appear with an earlier price.
        ShowContinueCost(currentScreen);
        OpenScreen(panel, popup, 0, true);
        Pause();
        if (SoundManager* sounds = SoundManager::instance) sounds->PlayFail();
      } else if (from == ScreenType::SHOP || from == ScreenType::NO_CONNECTION) {
        // The same offer again: no new fail, so the continue limit is not checked.
        CloseScreen(true);
        // After the no-connection notice the offer is still up underneath. Opening it again makes
        // it the current popup, so that the next close acts on it and not on the notice.
        OpenScreen(panel, popup, kAfterCloseDelay, true);
      }
      break;
    }

    case ScreenType::BOOSTER_SHOP:
      if (from == ScreenType::GAME) {
        Pause();
        OpenScreen(boosterShopPanel.get(), boosterShopPopup.get(), 0, true);
      } else if (from == ScreenType::SHOP || from == ScreenType::NO_CONNECTION) {
        CloseScreen(true);
        // As with the offers, this also makes the booster shop the current popup again after a
        // notice shown over it.
        OpenScreen(boosterShopPanel.get(), boosterShopPopup.get(), kAfterCloseDelay, true);
      }
      break;

    case ScreenType::FINISH: {
      if (from == ScreenType::NO_CONNECTION) {
        // The notice was opened over the result, which is still up, so closing it is enough.
        CloseScreen(true);
        break;
      }
      const bool levelCompleted =
          UIController::instance && UIController::instance->isLevelCompleted;
      // A completed level counts as won only when the request comes straight from gameplay;
      // leaving a continue offer for FINISH is a loss whatever the flag says.
      const bool lost = (from == ScreenType::GAME && !levelCompleted) || IsFailOffer(from);
      if (!lost) break;  // a won level shows its own panel
      if (EventManager* hub = EventManager::instance) hub->FinishLevel(false);
      // Straight from gameplay there may be no popup recorded yet; the close then only turns the
      // panel buttons off.
      CloseScreen(true);
      if (CanvasController* canvas = CanvasController::instance) {
        canvas->StartCoroutine(canvas->ShowFinishFailParameters(from));
      }
      if (engine::GameObject* results = finishPanel.get()) results->SetActive(true);
      OpenScreen(finishFailPanel.get(), finishFailPopup.get(), kAfterCloseDelay, true);
      // A declined offer already sounded this fail when it opened.
      if (SoundManager* sounds = SoundManager::instance; sounds && from == ScreenType::GAME) {
        sounds->PlayFail();
      }
      break;
    }

    case ScreenType::MAINMENU_SETTINGS:
      if (from == ScreenType::HOME) {
        // Undoes the disabling done when these settings were last closed.
        SetButtonEnabled(_mainMenuSettingsBackButton.get(), true);
        SetTarget(_mainMenuSettingsBackButton.get(), ScreenType::HOME);
        OpenScreen(_mainMenuSettingsPanel.get(), _mainMenuSettingsPopup.get(), 0, true);
        Pause();
      }
      RefreshSettings();
      break;

    case ScreenType::NO_CONNECTION:
      if (from == ScreenType::HOME) {
        SetButtonEnabled(MainMenuNoConnectionOkButton.get(), true);
        SetButtonEnabled(MainMenuNoConnectionBackButton.get(), true);
        SetTarget(MainMenuNoConnectionBackButton.get(), ScreenType::HOME);
        // No pause is needed here, because the switch to HOME has already stopped game time.
        OpenScreen(MainMenuNoConnectionPanel.get(), MainMenuNoConnectionPopup.get(), 0, true);
      } else if (from == ScreenType::SHOP || IsFailOffer(from) ||
                 from == ScreenType::BOOSTER_SHOP || from == ScreenType::FINISH) {
        // Over the popup showing, which stays open; back reopens it.
        SetTarget(NoConnectionBackButton.get(), from);
        // Nothing is being closed, so the notice opens without the delay.
        OpenScreen(NoConnectionPanel.get(), NoConnectionPopup.get(), 0, true);
      }
      break;
  }
  // Recorded while the animation may still be running. A request made in that time already sees
  // the new screen as its origin, but a close still acts on the popup recorded before.
  lastScreen = currentScreen;
}

void ScreenManager::OpenScreen(engine::GameObject* basePanel, engine::Transform* animationPanel,
                               float delay, bool unScale) {
  if (!basePanel) return;  // nothing to show; the popup recorded before stays current
  basePanel->SetActive(true);
  // The callback runs after this method has returned, so it reaches the manager through the Ref
  // and checks for null instead of using this.
  engine::Ref<ScreenManager> self(this);
  auto opened = [self, basePanel, animationPanel] {
    if (ScreenManager* screens = self.get()) {
      screens->currentBasePanel = basePanel;
      screens->currentAnimationPanel = animationPanel;
    }
    SetPanelButtonsActive(true);
  };
  if (animationPanel) {
    // Only the end value is given: the popup grows from the scale it has, which is 0 after a
    // finished close, and one already at 1 does not visibly move.
    engine::Tweens::Scale(*animationPanel, 1.0f, kPopupSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delay)
        .SetUpdate(unScale)
        .OnComplete(opened);
  } else if (delay > 0) {
    // Still after the delay, so that a close under way deactivates the old panel, not this one.
    engine::Tweens::Sequence().AppendInterval(delay).AppendCallback(opened).SetUpdate(unScale);
  } else {
    // Without an animation or a delay the panel becomes current before this method returns.
    opened();
  }
}

void ScreenManager::CloseScreen(bool unScale) {
  SetPanelButtonsActive(false);
  engine::Ref<ScreenManager> self(this);
  auto closed = [self] {
    ScreenManager* screens = self.get();
    // The base panel recorded when the close ends, which may be a newer popup's.
    if (screens && screens->currentBasePanel) screens->currentBasePanel->SetActive(false);
  };
  // Without an animation panel the base panel goes at once, whatever unScale says. The recorded
  // pair is not cleared by a close; it stays until the next opening completes.
  if (!currentAnimationPanel) {
    closed();
    return;
  }
  engine::Tweens::Scale(*currentAnimationPanel, 0.0f, kPopupSeconds)
      .SetEase(engine::Ease::InBack)
      .SetUpdate(unScale)
      .OnComplete(closed);
}

// Only the label of the given offer is written. Without a canvas or coin manager it keeps its text
// and the offer still opens.
void ScreenManager::ShowContinueCost(ScreenType offer) {
  CanvasController* canvas = CanvasController::instance;
  const CoinManager* coins = CoinManager::instance;
  if (!canvas || !coins) return;
  if (offer == ScreenType::FAIL_REDLINE)
    canvas->SetFailRedlineCost(coins->RedlineGetContinueCost());
  if (offer == ScreenType::FAIL_MOVE) canvas->SetFailMoveCost(coins->MoveGetContinueCost());
  if (offer == ScreenType::FAIL_REDLINE_MOVE) {
    canvas->SetFailRedLineMoveCost(coins->RedLineMoveGetContinueCost());
  }
}

engine::Routine ScreenManager::PopupQueueCo() {
  if (SpinController* spin = SpinController::Instance) spin->CheckSpinCount();
  // Without a main menu there is no animation to wait for, and the routine goes on.
  co_await engine::WaitUntil{[] {
    return !MainMenuManager::instance || MainMenuManager::instance->IsAnimationCompleted();
  }};
  // A new spin day opens the daily spin, from the fourth level on.
  const DailyLuckManager* daily = DailyLuckManager::Instance;
  const CanvasController* canvas = CanvasController::instance;
  // Looked up again because the wait above can span many frames, in which the instance may have
  // changed.
  SpinController* spin = SpinController::Instance;
  // CurrentLevel is the number completed: with 3 completed, 3 + 1 reaches 4 and the spin opens;
  // with 2 completed it does not.
  if (spin && daily && daily->isNewDay && canvas &&
      canvas->CurrentLevel() + 1 >= kFirstLevelOfTheDailyPopup) {
    spin->StartCoroutine(spin->ShowDailyPanel());
    // Has to be false before the wait below, which would otherwise end at once on the value left
    // by an earlier popup.
    spin->IsDailyPopupClosed = false;
  }
  co_await engine::WaitUntil{
      [] { return !SpinController::Instance || SpinController::Instance->IsDailyPopupClosed; }};
}

void ScreenManager::Awake() {
  instance = this;
  // The time scale is global and may still be 0 from a pause before this manager was created.
  Run();
}

void ScreenManager::Start() {
  GameDataManager* data = GameDataManager::instance;
  if (!data) return;
  CanvasController* canvas = CanvasController::instance;
  // A missing canvas counts as the first level, so gameplay stays.
  const bool firstLevel = !canvas || canvas->CurrentLevel() == 0;
  if (data->fromRestart || data->fromStart || firstLevel) {
    if (canvas) canvas->ShowBannerAdsAndOtherButtons();
  } else {
    // lastScreen is still GAME by default, so this follows HOME's path from gameplay: it opens the
    // main menu and also asks for an interstitial.
    ChangeScreen(ScreenType::HOME);
  }
  // Cleared only after the choice above has read the flags, so they apply to one scene entry.
  data->ResetBooleans();
}

void ScreenManager::OnDestroy() {
  // A newer manager may already have published itself, and its pointer must survive this one's
  // destruction.
  if (instance == this) instance = nullptr;
}

}  // namespace game
