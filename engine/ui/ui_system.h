#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine_system.h"
#include "engine/scene/object.h"

namespace engine {

class RenderBackend;
class Runtime;
class Selectable;

/// Runs the interface: routes the first touch to the controls and lays out and draws every
/// canvas. Make it after the InputSystem (systems run in the order they were made, and it reads
/// the touch the input system made for the frame). It registers with `runtime`, and as an overlay
/// pass with its engine's RenderSystem (now, or the first time one exists), so the canvases
/// draw over the world; without one, layout and taps work all the same.
///
/// Taps: when a touch begins, the topmost raycast target under it (canvases from the highest
/// sort order down, later siblings over earlier ones, children over their parent; inactive
/// objects, disabled graphics and groups with blocksRaycasts off are skipped) chooses the nearest
/// Selectable at or above it. An interactable one is pressed; one that is not swallows the touch.
/// Moves drag it (sliders); the lift clicks it when the topmost target under the finger leads to
/// the same Selectable.
class UISystem final : public EngineSystem, public OverlayPass {
 public:
  explicit UISystem(Runtime& runtime);
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;
  ~UISystem() override;

  /// The screen in pixels the canvases lay out for: the size set here, else the render
  /// system's, else the runtime's.
  Vector2 screenSize() const;
  /// Overrides the screen size (a zero size clears the override).
  void SetScreenSize(Vector2 pixels) { _screenOverride = pixels; }

  /// Routes this frame's touch (after the input system made it).
  void BeforeUpdate() override;
  /// Lays the canvases out when no render system draws them.
  void Draw() override;
  /// The passes skip hidden branches: one that is shown is laid out before it is enabled.
  void ObjectActivated(GameObject& object) override;
  /// Lays out and draws every canvas into `backend` (origin top-left), in screen pixels.
  void DrawOverlay(RenderBackend& backend) override;

  /// Draw calls of the last DrawOverlay (consecutive triangles of one texture share one).
  int lastDrawCalls() const { return _lastDrawCalls; }

  /// Raised on every click of any Button, after the button's own listeners: where a game gives
  /// all its buttons one shared response (a tap sound) instead of wiring each.
  Event<> onButtonClick;

 private:
  void AttachToRenderSystem();
  void Release(Vector2 position, bool canClick);

  Runtime& _runtime;
  RenderSystem* _renderSystem = nullptr;
  Vector2 _screenOverride;
  Ref<Selectable> _pressed;
  int _lastDrawCalls = 0;
};

}  // namespace engine
