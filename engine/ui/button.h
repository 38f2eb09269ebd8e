#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A tappable control. A click happens when a finger that went down on the button lifts on it
/// (the topmost raycast target under the finger at both ends is the button's graphic or one of
/// its children) while the button is interactable. While pressed with the finger over it, the
/// button shrinks to pressedScale (a short tween on real time, so it works while the game is
/// paused) and its target graphic takes the pressed tint.
class Button : public Selectable {
 public:
  Button() = default;
  /// Copies the settings; listeners added by code stay with the original.
  Button(const Button& other);

  /// Raised once per click, during the frame's input step.
  Event<> onClick;
  /// The scale while pressed, relative to the scale the press started at; 1: no press motion.
  float pressedScale = 0.92f;
  /// Seconds to shrink on press and to come back on release (real time).
  float pressDuration = 0.08f;
  float releaseDuration = 0.12f;

  void OnDisable() override;

 protected:
  void OnPointerUp(Vector2 screenPoint, bool click) override;
  void OnPressedLook(bool pressed) override;

 private:
  Tween _pressTween;
  Vector3 _restScale = Vector3::One();
  bool _scaleHeld = false;  ///< _restScale holds the scale to come back to
};

}  // namespace engine
