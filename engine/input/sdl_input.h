#pragma once

#include "engine/input/screen_mapping.h"

union SDL_Event;

namespace engine {

class InputSystem;

/// The SDL input backend: turns SDL mouse and finger events into pointer events of an
/// InputSystem. The left mouse button is the finger (motion with it up only moves the pointer);
/// of SDL fingers only the first one down counts. Mouse events SDL makes up from touches, and
/// touches it makes up from the mouse, are ignored so that one tap counts once. Losing the
/// window's focus, or the app being sent to the background, cancels the touch.
class SdlInput {
 public:
  /// Feeds `system`, which must outlive this backend.
  explicit SdlInput(InputSystem& system);

  /// Called with each SDL event the program's event loop polls, between frames. Returns true
  /// when the event was a pointer event for this backend (used or deliberately ignored).
  bool HandleEvent(const SDL_Event& event);

  /// How window coordinates map to screen pixels; the drawing module sets it whenever the
  /// window's size or the letterbox changes. An invalid mapping (a size or the scale not
  /// positive) logs an error and is not taken. Until it is set, events have no window to map
  /// from.
  void SetScreenMapping(const ScreenMapping& mapping);
  const ScreenMapping& screenMapping() const { return _mapping; }

 private:
  InputSystem& _system;
  ScreenMapping _mapping;
};

}  // namespace engine
