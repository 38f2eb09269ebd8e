/*
 * Tracks whether a finger holds an interface element and tints the element's graphic to match. The
 * pointer handlers record the press and pass the resulting look to SetPressedLook, which tells
 * subclasses only when it changes. The tint is not set there: UpdateVisualState reads the look
 * later, so a change shows once that has run. An override of a pointer handler has to call the
 * base version, or the flags go stale.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable(other.interactable),
      targetGraphic(other.targetGraphic),
      transition(other.transition),
      colors(other.colors) {}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

Image* Selectable::image() const { return dynamic_cast<Image*>(graphic()); }

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const GameObject* o = gameObject(); o; o = o->parent()) {
    // One forbidding group anywhere up to the root is enough; a group nearer the element cannot
    // allow interaction again.
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
      if (group->enabled() && !group->interactable) return false;
    }
  }
  return true;
}

void Selectable::UpdateVisualState() {
  Graphic* g = graphic();
  if (!g || transition != Transition::ColorTint) return;
  const Color tint = !IsInteractable() ? colors.disabledColor
                     : _pressedLook    ? colors.pressedColor
                                       : colors.normalColor;
  const float k = colors.colorMultiplier;
  // Only alpha is capped: white with a multiplier of 2 gives colour channels of 2 and an alpha of
  // 1.
  g->SetTransitionTint({tint.r * k, tint.g * k, tint.b * k, std::min(1.0f, tint.a * k)});
}

void Selectable::OnDisable() {
  _pressed = false;
  _pointerInside = false;
  SetPressedLook(false);
  // White leaves the graphic's own colour unchanged, so a disabled component does not leave its
  // last tint behind.
  if (Graphic* g = graphic(); g && transition == Transition::ColorTint) {
    g->SetTransitionTint(Color::White());
  }
}

void Selectable::OnPointerDown(Vector2 screenPoint) {
  (void)screenPoint;
  _pressed = true;
  _pointerInside = true;
  SetPressedLook(true);
}

void Selectable::OnDrag(Vector2 screenPoint, bool inside) {
  (void)screenPoint;
  _pointerInside = inside;
  // Sliding off drops the look but keeps _pressed, so sliding back on restores it.
  SetPressedLook(_pressed && inside);
}

void Selectable::OnPointerUp(Vector2 screenPoint, bool click) {
  (void)screenPoint;
  (void)click;
  _pressed = false;
  _pointerInside = false;
  SetPressedLook(false);
}

void Selectable::SetPressedLook(bool pressed) {
  if (pressed == _pressedLook) return;
  _pressedLook = pressed;
  OnPressedLook(pressed);
}

}  // namespace engine
