#include "game/ui/level_start_animation_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"

namespace game {
namespace {

constexpr float kFadeInSeconds = 1;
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

void PopIn(engine::Transform* element, float scale) {
  if (!element) return;
  element->gameObject()->SetActive(true);
  engine::Tweens::Scale(*element, scale, kPopSeconds);
}

}  // namespace

void LevelStartAnimationController::StartAnimation() {
  for (engine::Transform* element : {_currencyPanel, _settingsButton, _restartButton}) {
    if (element) element->SetLocalScale(engine::Vector3{});
  }
  engine::Ref<LevelStartAnimationController> self(this);
  auto slide = [self] {
    LevelStartAnimationController* hud = self.get();
    if (!hud) return;
    // The marks are read now, once the HUD has faded in.
    if (hud->_goalsBackground && hud->_goalsBackgroundTransform) {
      engine::Tweens::Move(*hud->_goalsBackground, hud->_goalsBackgroundTransform->position(),
                           kMoveSeconds)
          .SetDelay(kMoveDelaySeconds);
    }
    if (hud->_goalsPanel && hud->_goalPanelTransform) {
      engine::Tweens::Move(*hud->_goalsPanel, hud->_goalPanelTransform->position(), kMoveSeconds)
          .SetDelay(kMoveDelaySeconds);
    }
    if (hud->_movesPanel && hud->_movePanelTransform) {
      engine::Tweens::Move(hud->_movesPanel->transform(), hud->_movePanelTransform->position(),
                           kMoveSeconds)
          .SetDelay(kMoveDelaySeconds)
          .OnComplete([self] {
            if (LevelStartAnimationController* arrived = self.get()) arrived->PanelsArrived();
          });
    } else {
      hud->PanelsArrived();
    }
  };
  if (_canvasGroup) {
    engine::Tweens::Fade(*_canvasGroup, 1, kFadeInSeconds).OnComplete(slide);
  } else {
    slide();
  }
}

void LevelStartAnimationController::PanelsArrived() {
  SetCanvasOrder(_movesPanel, -1);
  SetCanvasOrder(_goalsPanel, -1);
  SetCanvasOrder(_goalsBackground, -3);
  PopIn(_currencyPanel, 1);
  PopIn(_settingsButton, kButtonScale);
  PopIn(_restartButton, kButtonScale);
  if (_testPanel) gameObject()->SetParent(_testPanel->gameObject(), true);
  // A booster introduction would take over here; none exists yet, so the backdrop fades out.
  if (!_background) return;
  engine::Ref<engine::Image> background(_background);
  engine::Tweens::Fade(*_background, 0, kBackgroundFadeSeconds).OnComplete([background] {
    if (engine::Image* image = background.get()) image->gameObject()->SetActive(false);
  });
}

}  // namespace game
