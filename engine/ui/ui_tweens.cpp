/*
 * Builds tweens that move one property of a live interface component towards an end value. Each
 * public function wraps the property in a getter and a setter lambda and passes them to one shared
 * helper, which makes the tween and ties it to the component. The lambdas hold a bare pointer, so
 * that tie is what ends the tween when the component goes.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tween_core.h"

namespace engine::Tweens {

namespace {

template <class T, class C, class Get, class Set>
Tween ComponentTo(C& component, Get get, Set set, T end, float duration, const char* operation) {
  Tween tween = detail::MakeTo<T>(get, set, end, duration, operation);
  // The life token goes with the address because a bare pointer can't show that its component was
  // deleted.
  tween.SetTarget(&component, component.LifeToken());
  return tween;
}

}  // namespace

// Only alpha is written: (1, 0, 0, 1) faded to 0 ends as (1, 0, 0, 0).
Tween Fade(Image& image, float alpha, float duration) {
  Image* c = &image;
  return ComponentTo<float>(
      image, [c] { return c->color.a; }, [c](float a) { c->color.a = a; }, alpha, duration,
      "Tweens.Fade");
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* c = &group;
  return ComponentTo<float>(
      group, [c] { return c->alpha; }, [c](float a) { c->alpha = a; }, alpha, duration,
      "Tweens.Fade");
}

Tween Fade(Text& text, float alpha, float duration) {
  Text* c = &text;
  return ComponentTo<float>(
      text, [c] { return c->color.a; }, [c](float a) { c->color.a = a; }, alpha, duration,
      "Tweens.Fade");
}

// Writes all four channels, so a Fade running on the same image competes for alpha. The type needs
// its engine:: prefix because this function's name hides it here.
Tween Color(Image& image, engine::Color to, float duration) {
  Image* c = &image;
  return ComponentTo<engine::Color>(
      image, [c] { return c->color; }, [c](engine::Color v) { c->color = v; }, to, duration,
      "Tweens.Color");
}

Tween Color(Text& text, engine::Color to, float duration) {
  Text* c = &text;
  return ComponentTo<engine::Color>(
      text, [c] { return c->color; }, [c](engine::Color v) { c->color = v; }, to, duration,
      "Tweens.Color");
}

Tween Fill(Image& image, float to, float duration) {
  Image* c = &image;
  return ComponentTo<float>(
      image, [c] { return c->fillAmount; }, [c](float v) { c->fillAmount = v; }, to, duration,
      "Tweens.Fill");
}

Tween AnchorPos(RectTransform& rect, Vector2 to, float duration) {
  RectTransform* c = &rect;
  return ComponentTo<Vector2>(
      rect, [c] { return c->anchoredPosition(); }, [c](Vector2 v) { c->SetAnchoredPosition(v); },
      to, duration, "Tweens.AnchorPos");
}

// Touches x alone, so it can run beside AnchorPosY, whereas AnchorPos sets both axes.
Tween AnchorPosX(RectTransform& rect, float to, float duration) {
  RectTransform* c = &rect;
  return ComponentTo<float>(
      rect, [c] { return c->anchoredPosition3D.x; }, [c](float x) { c->anchoredPosition3D.x = x; },
      to, duration, "Tweens.AnchorPosX");
}

Tween AnchorPosY(RectTransform& rect, float to, float duration) {
  RectTransform* c = &rect;
  return ComponentTo<float>(
      rect, [c] { return c->anchoredPosition3D.y; }, [c](float y) { c->anchoredPosition3D.y = y; },
      to, duration, "Tweens.AnchorPosY");
}

}  // namespace engine::Tweens
