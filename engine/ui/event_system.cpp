/*
 * Answers pointer queries by handing the screen point to UILayout: one raycast finds the graphic,
 * and HandlerOf turns that graphic into the Selectable a tap would reach.
 */
#include "engine/ui/event_system.h"

#include "engine/input/input.h"
#include "engine/ui/detail/ui_layout.h"

namespace engine {

bool EventSystem::IsPointerOverGameObject() {
  const Vector2 point =
      Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition().xy();
  return RaycastTopmost(point) != nullptr;
}

Graphic* EventSystem::RaycastTopmost(Vector2 screenPoint) {
  return detail::UILayout::Raycast(screenPoint);
}

Selectable* EventSystem::SelectableAt(Vector2 screenPoint) {
  return detail::UILayout::HandlerOf(detail::UILayout::Raycast(screenPoint));
}

}  // namespace engine
