/*
 * Connects the interface to the runtime: it turns the first touch into press, drag and release
 * calls on one Selectable at a time, and draws the graphics as an overlay of the render system.
 * BeforeUpdate handles the touch and keeps the held element in _pressed until Release ends it.
 * Layout runs before a press or lift is hit-tested and again before drawing, so both work on
 * current positions.
 */
#include "engine/ui/ui_system.h"

#include "engine/input/input.h"
#include "engine/render/render_backend.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/detail/ui_layout.h"
#include "engine/ui/detail/ui_mesh.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {
// Asked again at each step, since the held element can be disabled, hidden or marked for
// destruction between frames.
bool Usable(const Selectable* s) {
  return s && s->enabled() && s->gameObject()->activeInHierarchy() &&
         !s->gameObject()->destroyPending();
}

}  // namespace

UISystem::UISystem(Runtime& runtime) : _runtime(runtime) {
  _runtime.AddSystem(this);
  _runtime.context().SetUI(this);
  AttachToRenderSystem();
}

UISystem::~UISystem() {
  _runtime.RemoveSystem(this);
  // A render system that is no longer current may be gone; only the current one is told.
  if (_renderSystem && _runtime.context().render() == _renderSystem) {
    _renderSystem->RemoveOverlay(this);
  }
  if (_runtime.context().ui() == this) _runtime.context().SetUI(nullptr);
}

Vector2 UISystem::screenSize() const {
  // The override counts only when both of its sides are positive.
  if (_screenOverride.x > 0 && _screenOverride.y > 0) return _screenOverride;
  if (const RenderSystem* render = _runtime.context().render()) return render->screenSize();
  return _runtime.screenSize();
}

// Called before each update and draw, so a render system that appears or is replaced while running
// is picked up.
void UISystem::AttachToRenderSystem() {
  RenderSystem* current = _runtime.context().render();
  // A new render system may stand where a destroyed one was: the address alone does not tell.
  if (!current || (current == _renderSystem && current->HasOverlay(this))) return;
  current->AddOverlay(this);
  _renderSystem = current;
}

void UISystem::BeforeUpdate() {
  AttachToRenderSystem();
  if (Input::touchCount() == 0) {
    // The touch vanished without an end phase, so the press is finished without a click.
    if (_pressed) Release(Input::mousePosition().xy(), false);
    return;
  }
  const Touch touch = Input::GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began: {
      // A new touch while an element is still held first closes the old press, so that element
      // gets its OnPointerUp.
      if (_pressed) Release(touch.position, false);
      detail::UILayout::Run(screenSize(), detail::UILayout::Reach::Shown);
      Selectable* target = detail::UILayout::HandlerOf(detail::UILayout::Raycast(touch.position));
      if (target && target->IsInteractable()) {
        _pressed = target;
        target->OnPointerDown(touch.position);
      }
      break;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (Selectable* s = _pressed.get(); Usable(s)) {
        const bool inside =
            detail::UILayout::HandlerOf(detail::UILayout::Raycast(touch.position)) == s;
        s->OnDrag(touch.position, inside);
      }
      break;
    case TouchPhase::Ended:
      detail::UILayout::Run(screenSize(), detail::UILayout::Reach::Shown);
      Release(touch.position, true);
      break;
    case TouchPhase::Canceled:
      Release(touch.position, false);
      break;
  }
}

void UISystem::Release(Vector2 position, bool canClick) {
  Selectable* s = _pressed.get();
  // Cleared before any early return or callback, so the press is forgotten even if the element can
  // no longer receive calls.
  _pressed = Ref<Selectable>();
  if (!Usable(s)) return;
  const bool click = canClick && s->IsInteractable() &&
                     detail::UILayout::HandlerOf(detail::UILayout::Raycast(position)) == s;
  // Determined before OnPointerUp because handlers run there may remove the element; s is not used
  // after that call.
  const bool button = dynamic_cast<Button*>(s) != nullptr;
  s->OnPointerUp(position, click);
  if (click && button) onButtonClick.Raise();
}

void UISystem::Draw() {
  AttachToRenderSystem();
  // With no current render system or backend to draw the overlay, the layout still runs here, so
  // positions stay up to date.
  if (!_renderSystem || _runtime.context().render() != _renderSystem || !_renderSystem->backend()) {
    detail::UILayout::Run(screenSize(), detail::UILayout::Reach::Shown);
  }
}

void UISystem::ObjectActivated(GameObject& object) {
  detail::UILayout::LayOutBranch(object, screenSize());
}

void UISystem::DrawOverlay(RenderBackend& backend) {
  detail::UILayout::Run(screenSize(), detail::UILayout::Reach::Shown);
  backend.SetClip(nullptr);
  detail::UIMeshBuilder builder(backend, static_cast<float>(backend.height()));
  for (const detail::UILayout::Layer& layer : detail::UILayout::Collect()) {
    for (const detail::UILayout::Entry& e : layer.entries) {
      // Fully transparent graphics are skipped before any mesh is built.
      if (e.alpha <= 0) continue;
      builder.BeginGraphic(detail::Affine2::Of(e.graphic->transform()));
      e.graphic->PopulateMesh(builder, {layer.scaleFactor, layer.referencePixelsPerUnit, e.alpha});
    }
  }
  // Flushed before the count is read, so the last batch is included.
  builder.Flush();
  _lastDrawCalls = builder.drawCalls();
}

}  // namespace engine
