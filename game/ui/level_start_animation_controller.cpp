/*
 * Chains the HUD entrance through tween callbacks: the canvas group's fade starts the slides, and
 * the end of the moves panel's slide calls `PanelsArrived`, which drops the canvas orders, pops in
 * the coin panel and buttons and clears the backdrop. When the object that would carry a callback
 * is missing, the next stage is called directly, so the chain still reaches its end. The callbacks
 * hold a `Ref` to the controller and stop quietly if it is gone by then.
 */
#include "game/ui/level_start_animation_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "game/boosters/powerup_manager.h"

namespace game {
namespace {

constexpr float kFadeInSeconds = 1;
// Counted from the end of the fade, so the panels arrive at 1 + 0.5 + 0.35 = 1.85 s and the
// backdrop is gone at 2.2 s.
constexpr float kMoveDelaySeconds = 0.5f;
constexpr float kMoveSeconds = 0.35f;
constexpr float kPopSeconds = 0.25f;
constexpr float kButtonScale = 1.2386f;
constexpr float kBackgroundFadeSeconds = 0.35f;

void SetCanvasOrder(const engine::Component* element, int order) {
  if (!element) return;
  if (auto* canvas = element->GetComponent<engine::Canvas>()) canvas->sortingOrder = order;
}

void SetCanvasOrder(engine::Transform* element, int order) {
  if (!element) return;
  if (auto* canvas = element->gameObject()->GetComponent<engine::Canvas>()) {
    canvas->sortingOrder = order;
  }
}

// Grows from the zero scale that `StartAnimation` set; `scale` is the final local scale, not a
// factor on the authored one.
void PopIn(engine::Transform* element, float scale) {
  if (!element) return;
  element->gameObject()->SetActive(true);
  engine::Tweens::Scale(*element, scale, kPopSeconds);
}

}  // namespace

void LevelStartAnimationController::StartAnimation() {
  // Shrunk to nothing before the fade begins; otherwise these three would show at their authored
  // size until `PopIn` scales them.
  for (engine::Transform* element :
       {_currencyPanel.get(), _settingsButton.get(), _restartButton.get()}) {
    if (element) element->SetLocalScale(engine::Vector3{});
  }
  engine::Ref<LevelStartAnimationController> self(this);
  auto slide = [self] {
    LevelStartAnimationController* hud = self.get();
    if (!hud) return;
    // The marks are read now, once the HUD has faded in.
    engine::Transform* background = hud->_goalsBackground.get();
    const engine::Transform* backgroundMark = hud->_goalsBackgroundTransform.get();
    if (background && backgroundMark) {
      engine::Tweens::Move(*background, backgroundMark->position(), kMoveSeconds)
          .SetDelay(kMoveDelaySeconds);
    }
    engine::Transform* goals = hud->_goalsPanel.get();
    const engine::Transform* goalsMark = hud->_goalPanelTransform.get();
    if (goals && goalsMark) {
      engine::Tweens::Move(*goals, goalsMark->position(), kMoveSeconds).SetDelay(kMoveDelaySeconds);
    }
    engine::RectTransform* moves = hud->_movesPanel.get();
    const engine::Transform* movesMark = hud->_movePanelTransform.get();
    if (moves && movesMark) {
      // Only this slide carries the continuation. The goal slides share its delay and duration, so
      // all three land together; giving one of them a longer time would let `PanelsArrived` run
      // before it lands.
      engine::Tweens::Move(moves->transform(), movesMark->position(), kMoveSeconds)
          .SetDelay(kMoveDelaySeconds)
          .OnComplete([self] {
            if (LevelStartAnimationController* arrived = self.get()) arrived->PanelsArrived();
          });
    } else {
      // With no moves slide to wait for, the rest follows at once, even if the goal slides are
      // still in their delay.
      hud->PanelsArrived();
    }
  };
  if (engine::CanvasGroup* group = _canvasGroup.get()) {
    engine::Tweens::Fade(*group, 1, kFadeInSeconds).OnComplete(slide);
  } else {
    slide();
  }
}

void LevelStartAnimationController::PanelsArrived() {
  SetCanvasOrder(_movesPanel.get(), -1);
  SetCanvasOrder(_goalsPanel.get(), -1);
  // Two steps lower than the panels, so the goal background sorts beneath the goal panel at -1.
  SetCanvasOrder(_goalsBackground.get(), -3);
  PopIn(_currencyPanel.get(), 1);
  PopIn(_settingsButton.get(), kButtonScale);
  PopIn(_restartButton.get(), kButtonScale);
  if (engine::Transform* panel = _testPanel.get()) {
    gameObject()->SetParent(panel->gameObject(), true);
  }
  engine::Image* backdrop = _background.get();
  // A booster introduction due now takes over from the backdrop at once.
  if (PowerupManager* boosters = PowerupManager::instance; boosters && boosters->HasTutorial()) {
    // Hidden without a fade before the introduction starts; the return below then skips the fade
    // of a backdrop already switched off.
    if (backdrop) backdrop->gameObject()->SetActive(false);
    boosters->PlayTutorial();
    return;
  }
  if (!backdrop) return;
  engine::Ref<engine::Image> background(backdrop);
  // Fading only brings the alpha to 0, so the object is deactivated separately once the tween
  // ends.
  engine::Tweens::Fade(*backdrop, 0, kBackgroundFadeSeconds).OnComplete([background] {
    if (engine::Image* image = background.get()) image->gameObject()->SetActive(false);
  });
}

}  // namespace game
