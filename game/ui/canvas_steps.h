#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace game {

// The steps the gameplay canvas's parts share, each on an authored reference that may be
// missing.

/// Shows or hides `object`, when there is one.
inline void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

/// Sorts the canvas of `owner`, when it has one, at `order` among the canvases.
inline void SetSortingOrder(engine::Component& owner, int order) {
  if (auto* canvas = owner.GetComponent<engine::Canvas>()) canvas->sortingOrder = order;
}

}  // namespace game
