#include "engine/ui/button.h"

#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"

namespace engine {

Button::Button(const Button& other)
    : Selectable(other),
      pressedScale(other.pressedScale),
      pressDuration(other.pressDuration),
      releaseDuration(other.releaseDuration) {}

void Button::OnPointerUp(Vector2 screenPoint, bool click) {
  Selectable::OnPointerUp(screenPoint, click);
  if (!click) return;
  onClick.Raise();
  if (!_scaleHeld) return;
  // A listener that animates the button itself (a punch on click) must start from the rest
  // scale, or it would settle at the pressed one; its tween reads its start at its first update.
  _pressTween.Kill();
  if (Tweens::IsTweening(&transform())) {
    transform().SetLocalScale(_restScale);
    _scaleHeld = false;
  } else {
    OnPressedLook(false);
  }
}

void Button::OnPressedLook(bool pressed) {
  if (pressedScale == 1) return;
  Transform& t = transform();
  if (!_scaleHeld) {
    if (!pressed) return;
    _restScale = t.localScale();
    _scaleHeld = true;
  }
  _pressTween.Kill();
  if (pressed) {
    _pressTween = Tweens::Scale(t, _restScale * pressedScale, pressDuration)
                      .SetEase(Ease::OutQuad)
                      .SetUpdate(true);
    return;
  }
  Ref<Button> self(this);
  _pressTween = Tweens::Scale(t, _restScale, releaseDuration)
                    .SetEase(Ease::OutBack)
                    .SetUpdate(true)
                    .OnComplete([self] {
                      if (Button* b = self.get()) b->_scaleHeld = false;
                    });
}

void Button::OnDisable() {
  Selectable::OnDisable();
  if (_scaleHeld) {
    _pressTween.Kill();
    transform().SetLocalScale(_restScale);
    _scaleHeld = false;
  }
}

}  // namespace engine
