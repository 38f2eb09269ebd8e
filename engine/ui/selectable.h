#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {

class Graphic;
class Image;
class UISystem;

/// The tints a Selectable's target graphic takes in each state (multiplied with its colour).
struct ColorBlock {
  engine::Color normalColor = engine::Color::White();
  engine::Color pressedColor = engine::Color::Rgba8(200, 200, 200);
  engine::Color disabledColor = engine::Color::Rgba8(200, 200, 200, 128);
  float colorMultiplier = 1;
};

/// Something of the interface the finger acts on (Button, Slider). Taps reach it through a
/// raycast target graphic at or below it; while it is not interactable it still takes those
/// taps (they do not fall through to what lies under) but does nothing with them.
class Selectable : public Component {
 public:
  enum class Transition { None, ColorTint };

  Selectable() = default;
  /// Copies the settings; the copy is not pressed.
  Selectable(const Selectable& other);

  bool interactable = true;
  /// Tinted by the transition; when unset, the first Graphic on the same object.
  Optional<Graphic> targetGraphic{this, "targetGraphic"};
  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  /// The graphic the transition tints (targetGraphic or its fallback), or nullptr.
  Graphic* graphic() const;
  /// graphic() when it is an Image.
  Image* image() const;
  /// interactable, and no enabled CanvasGroup at or above it forbids interaction.
  bool IsInteractable() const;
  /// A finger went down on it and has not lifted.
  bool IsPressed() const { return _pressed; }

  /// Sets the target graphic's tint for the current state (the layout pass calls it each frame).
  void UpdateVisualState();

  void OnDisable() override;

 protected:
  friend class UISystem;

  /// A finger went down on it while it was interactable (screen pixels, origin bottom-left).
  virtual void OnPointerDown(Vector2 screenPoint);
  /// The finger moved while pressed; `inside`: it is over this selectable.
  virtual void OnDrag(Vector2 screenPoint, bool inside);
  /// The finger lifted; `click`: over this selectable, which is still interactable.
  virtual void OnPointerUp(Vector2 screenPoint, bool click);
  /// The pressed look starts (pressed with the finger over it) or ends.
  virtual void OnPressedLook(bool pressed) { (void)pressed; }

  bool pointerInside() const { return _pointerInside; }

 private:
  void SetPressedLook(bool pressed);

  bool _pressed = false;
  bool _pointerInside = false;
  bool _pressedLook = false;
};

}  // namespace engine
