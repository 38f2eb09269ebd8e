#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;
class RectTransform;

namespace detail {
class UIMeshBuilder;
struct GraphicContext;
}  // namespace detail

/// Something of the interface that draws in its RectTransform's rectangle and can catch taps
/// (Image, Text). Drawn colour = color x the tint of its Selectable's transition x the alpha of
/// the canvas groups above it.
class Graphic : public Component {
 public:
  Graphic() = default;
  /// Copies the colour and the raycast flag; the transition tint starts white.
  Graphic(const Graphic& other)
      : Component(other), color(other.color), raycastTarget(other.raycastTarget) {}

  engine::Color color = engine::Color::White();
  /// Whether it catches pointer input (a tap on it goes to the nearest Selectable at or above
  /// it; it hides what lies under it from taps). Alpha does not matter: a clear image catches
  /// taps too.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  /// The nearest canvas at or above it, or nullptr.
  Canvas* canvas() const;
  /// Screen pixels per canvas unit of its root canvas (1 without one).
  float canvasScaleFactor() const;

  /// The tint a Selectable's transition multiplies in (pressed, disabled); white otherwise.
  engine::Color transitionTint() const { return _tint; }
  void SetTransitionTint(engine::Color tint) { _tint = tint; }

  /// What layout groups ask of it, canvas units; negative: no preference.
  virtual float preferredWidth() const { return -1; }
  virtual float preferredHeight() const { return -1; }

  /// Whether `screenPoint` (pixels, origin bottom-left) hits it: inside its rectangle with the
  /// Transform's scale and rotation applied.
  virtual bool Raycast(Vector2 screenPoint) const;

  /// Adds its triangles to `builder` (called by the draw pass, after layout).
  virtual void PopulateMesh(detail::UIMeshBuilder& builder,
                            const detail::GraphicContext& context) = 0;

 protected:
  /// color x tint, with the context's alpha.
  engine::Color DrawColor(const detail::GraphicContext& context) const;

 private:
  engine::Color _tint = engine::Color::White();
};

}  // namespace engine
