#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/wire.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

/// A value between minValue and maxValue set by dragging along the slider. The fill follows the
/// value: a Filled fill Image takes it as its fill amount, any other fill stretches from the
/// start of its parent's rectangle to the value (its anchors are set). The handle, if any, sits
/// at the value. A press anywhere on the slider jumps to that point, except on the handle, which
/// is then dragged from where it was grabbed.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider() = default;
  /// Copies the settings and value; listeners added by code stay with the original.
  Slider(const Slider& other);

  Optional<RectTransform> fillRect{this, "fillRect"};
  Optional<RectTransform> handleRect{this, "handleRect"};
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  /// Values are rounded to whole numbers.
  bool wholeNumbers = false;
  /// Raised with the new value whenever SetValue or a drag changes it.
  Event<float> onValueChanged;

  /// Clamped to minValue..maxValue (and rounded with wholeNumbers).
  float value() const;
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// 0..1 between minValue and maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  /// Sets the fill's and handle's anchors (or fill amount) from the value; the layout pass calls
  /// it before it places them.
  void UpdateVisuals();

 protected:
  void OnPointerDown(Vector2 screenPoint) override;
  void OnDrag(Vector2 screenPoint, bool inside) override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vector2 screenPoint);
  RectTransform* Track() const;
  int axis() const;
  bool reversed() const;

  float _value = 0;
  float _grabOffset = 0;  ///< along the axis, track units: where on the handle the finger is
};

}  // namespace engine
