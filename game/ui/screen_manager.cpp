#include "game/ui/screen_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/event_manager.h"
#include "game/play/ui_controller.h"
#include "game/ui/canvas_controller.h"

namespace game {
namespace {

constexpr float kPopupSeconds = 0.3f;
/// Longer than a close, so that the closing popup is gone before the next one is recorded.
constexpr float kAfterCloseDelay = 0.51f;

void Pause() { engine::Time::SetTimeScale(0); }
void Run() { engine::Time::SetTimeScale(1); }

void SetPanelButtonsActive(bool active) {
  if (CanvasController* canvas = CanvasController::instance) canvas->isActivePanelButtons = active;
}

bool IsFailOffer(ScreenType screen) {
  return screen == ScreenType::FAIL_REDLINE || screen == ScreenType::FAIL_MOVE ||
         screen == ScreenType::FAIL_REDLINE_MOVE;
}

}  // namespace

void ScreenManager::ChangeScreen(ScreenType currentScreen) {
  onScreenRequested.Raise(currentScreen);
  const ScreenType from = lastScreen;
  switch (currentScreen) {
    case ScreenType::GAME:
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
      if (gamePanel) gamePanel->SetActive(true);
      break;

    case ScreenType::FAIL_REDLINE:
    case ScreenType::FAIL_MOVE:
    case ScreenType::FAIL_REDLINE_MOVE: {
      if (from != ScreenType::GAME) break;
      const CanvasController* canvas = CanvasController::instance;
      engine::GameObject* panel = failRedlinePanel;
      engine::Transform* popup = failRedlinePopup;
      if (currentScreen == ScreenType::FAIL_MOVE) {
        panel = failMovePanel;
        popup = failMovePopup;
      } else if (currentScreen == ScreenType::FAIL_REDLINE_MOVE) {
        panel = failRedLineMovePanel;
        popup = failRedLineMovePopup;
      }
      // No continue left, or no offer to show: the level is lost. The nested request sees GAME
      // as the screen it comes from and leaves FINISH recorded.
      if ((canvas && canvas->_currentContinueCount >= canvas->_maximumContinueCount) || !panel) {
        ChangeScreen(ScreenType::FINISH);
        return;
      }
      OpenScreen(panel, popup, 0, true);
      Pause();
      break;
    }

    case ScreenType::FINISH: {
      const bool levelCompleted =
          UIController::instance && UIController::instance->isLevelCompleted;
      const bool lost = (from == ScreenType::GAME && !levelCompleted) || IsFailOffer(from);
      if (!lost) break;  // a won level shows its own panel
      if (EventManager* hub = EventManager::instance) hub->FinishLevel(false);
      CloseScreen(true);
      if (CanvasController* canvas = CanvasController::instance) {
        canvas->StartCoroutine(canvas->ShowFinishFailParameters(from));
      }
      if (finishPanel) finishPanel->SetActive(true);
      OpenScreen(finishFailPanel, finishFailPopup, kAfterCloseDelay, true);
      break;
    }

    default:
      break;  // recorded only
  }
  lastScreen = currentScreen;
}

void ScreenManager::OpenScreen(engine::GameObject* basePanel, engine::Transform* animationPanel,
                               float delay, bool unScale) {
  if (basePanel) basePanel->SetActive(true);
  engine::Ref<ScreenManager> self(this);
  auto opened = [self, basePanel, animationPanel] {
    if (ScreenManager* screens = self.get()) {
      screens->currentBasePanel = basePanel;
      screens->currentAnimationPanel = animationPanel;
    }
    SetPanelButtonsActive(true);
  };
  if (!animationPanel) {
    opened();
    return;
  }
  engine::Tweens::Scale(*animationPanel, 1.0f, kPopupSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetDelay(delay)
      .SetUpdate(unScale)
      .OnComplete(opened);
}

void ScreenManager::CloseScreen(bool unScale) {
  SetPanelButtonsActive(false);
  engine::Ref<ScreenManager> self(this);
  auto closed = [self] {
    ScreenManager* screens = self.get();
    // The base panel recorded when the close ends, which may be a newer popup's.
    if (screens && screens->currentBasePanel) screens->currentBasePanel->SetActive(false);
  };
  if (!currentAnimationPanel) {
    closed();
    return;
  }
  engine::Tweens::Scale(*currentAnimationPanel, 0.0f, kPopupSeconds)
      .SetEase(engine::Ease::InBack)
      .SetUpdate(unScale)
      .OnComplete(closed);
}

void ScreenManager::Awake() {
  instance = this;
  Run();
}

void ScreenManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
