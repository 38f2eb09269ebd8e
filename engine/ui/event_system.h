#pragma once

#include "engine/core/math.h"

namespace engine {

class Graphic;
class Selectable;

/// Questions about the pointer and the interface, for game code that must not act on touches
/// meant for buttons. They look at the canvases as the last layout pass left them and work with
/// or without a UISystem.
class EventSystem {
 public:
  EventSystem() = delete;

  /// True when the pointer (the first touch while one is down, or in the frame it ends; else the
  /// mouse position) is over a raycast target of an active canvas: an image with raycastTarget
  /// on that no canvas group with blocksRaycasts off hides. Non-interactable controls count.
  static bool IsPointerOverGameObject();
  /// The topmost raycast target at `screenPoint` (pixels, origin bottom-left), or nullptr.
  static Graphic* RaycastTopmost(Vector2 screenPoint);
  /// The Selectable a tap at `screenPoint` would reach (interactable or not), or nullptr.
  static Selectable* SelectableAt(Vector2 screenPoint);
};

}  // namespace engine
