/*
 * Maps a finger position along one axis to a value, and the value back to the anchors of a fill
 * and a handle. A press or drag is turned into a fraction of the track, then passes through
 * SetNormalizedValue and SetValue to Set, where clamping, the visual update and the change event
 * happen. Direction is reduced to an axis and a reversed flag, so the same arithmetic serves all
 * four directions.
 */
#include "engine/ui/slider.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The reference overload lets callers assign to the chosen component, as UpdateVisuals does with
// anchors.
float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

Slider::Slider(const Slider& other)
    : Selectable(other),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      direction(other.direction),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      _value(other._value) {}

int Slider::axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::Clamp(float v) const {
  // std::clamp needs its lower bound first, so the limits are ordered here; minValue may be the
  // larger one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

// Clamped again on reading because the public range fields can change after _value was stored.
float Slider::value() const { return Clamp(_value); }

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (mathf::Approximately(minValue, maxValue)) return 0;
  // This also works for an inverted range: minValue 10, maxValue 0 and value 4 give (4 - 10) / (0
  // - 10) = 0.6.
  return mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(mathf::Lerp(minValue, maxValue, mathf::Clamp01(normalized)));
}

void Slider::Set(float v, bool notify) {
  // Compared after clamping, so dragging on past the end of the track raises nothing more. The
  // visuals are updated before the event, so listeners find the anchors already matching the
  // value.
  const float before = value();
  _value = Clamp(v);
  UpdateVisuals();
  if (notify && _value != before) onValueChanged.Raise(_value);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fillRect.get()) {
    // Both anchors are reset first, so a change of direction leaves no old anchor at the other
    // end.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    Image* image = fill->GetComponent<Image>();
    if (image && image->type == Image::Type::Filled) {
      image->fillAmount = t;
    } else if (reversed()) {
      // At t = 0.25 the near anchor moves to 0.75 and the fill covers the last quarter.
      Along(fill->anchorMin, a) = 1 - t;
    } else {
      Along(fill->anchorMax, a) = t;
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = {0, 0};
    handle->anchorMax = {1, 1};
    // Both anchors meet along the axis, so the handle's length there comes from its sizeDelta,
    // while across the axis it stretches with the parent.
    Along(handle->anchorMin, a) = Along(handle->anchorMax, a) = reversed() ? 1 - t : t;
  }
}

RectTransform* Slider::Track() const {
  // The handle's parent comes first because the handle's anchors are fractions of that rectangle;
  // the fill's parent and the slider's own rectangle are fallbacks.
  if (RectTransform* h = handleRect.get(); h && h->parentRect()) return h->parentRect();
  if (RectTransform* f = fillRect.get(); f && f->parentRect()) return f->parentRect();
  return gameObject()->GetComponent<RectTransform>();
}

void Slider::SetFromPointer(Vector2 screenPoint) {
  RectTransform* track = Track();
  if (!track) return;
  const Rect r = track->rect();
  const int a = axis();
  const float length = Along(r.size(), a);
  if (length <= 0) return;
  const float at = Along(track->ScreenPointToLocal(screenPoint), a) - _grabOffset;
  // Positions are relative to the track's pivot: on a track 200 long with a centred pivot the
  // minimum is -100, so a finger at 50 gives (50 + 100) / 200 = 0.75.
  const float t = (at - Along(r.min(), a)) / length;
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(Vector2 screenPoint) {
  Selectable::OnPointerDown(screenPoint);
  _grabOffset = 0;
  RectTransform* handle = handleRect.get();
  RectTransform* track = Track();
  if (handle && track && handle->ContainsScreenPoint(screenPoint)) {
    const Rect h = handle->rect();
    const Vector3 centre = handle->transform().TransformPoint({h.center().x, h.center().y, 0});
    // The finger's distance from the handle's centre, measured in track units. SetFromPointer
    // subtracts it, so a press 5 units right of the centre counts as a press on the centre and the
    // handle does not jump under the finger.
    _grabOffset = Along(track->ScreenPointToLocal(screenPoint), axis()) -
                  Along(track->ScreenPointToLocal(centre.xy()), axis());
  }
  SetFromPointer(screenPoint);
}

void Slider::OnDrag(Vector2 screenPoint, bool inside) {
  Selectable::OnDrag(screenPoint, inside);
  if (IsPressed()) SetFromPointer(screenPoint);
}

}  // namespace engine
