/*
 * Translates SDL mouse, finger and window events into Press, Drag, Release, Hover and CancelAny
 * calls on the InputSystem it refers to. A mouse or finger event that SDL made up from the other
 * device is swallowed first; the rest have their position converted through the stored mapping, so
 * a valid mapping must be set before events arrive. Focus loss and going to the background cancel
 * the touch but still return false, which lets the event loop pass them on.
 */
#include "engine/input/sdl_input.h"

#include "engine/core/log.h"
#include "engine/input/input_system.h"

#include <SDL.h>

#include <sstream>

namespace engine {

namespace {
// Shared by the mouse's press, drag and release so that they name the same pointer; the source
// passed with it tells it from a finger whose id is 0.
constexpr std::int64_t kMouseId = 0;
}

SdlInput::SdlInput(InputSystem& system) : _system(system) {}

void SdlInput::SetScreenMapping(const ScreenMapping& mapping) {
  if (!mapping.Valid()) {
    std::ostringstream message;
    message << "SdlInput::SetScreenMapping: window " << mapping.windowWidth << " x "
            << mapping.windowHeight << ", scale " << mapping.scale << ", offset "
            << mapping.offset.x << ", " << mapping.offset.y
            << ": sizes and scale must be positive and finite; the mapping is unchanged";
    Log::Error(message.str());
    return;
  }
  _mapping = mapping;
}

bool SdlInput::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID) return true;  // the finger's echo; the finger counts
      // Other buttons are reported as not handled, so the caller may still use them.
      if (b.button != SDL_BUTTON_LEFT) return false;
      const Vector2 at =
          _mapping.WindowToScreen({static_cast<float>(b.x), static_cast<float>(b.y)});
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        _system.Press(PointerSource::Mouse, kMouseId, at);
      } else {
        _system.Release(PointerSource::Mouse, kMouseId, at);
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID) return true;
      const Vector2 at =
          _mapping.WindowToScreen({static_cast<float>(m.x), static_cast<float>(m.y)});
      // For motion events, state is the mask of buttons held, so moving with only the right button
      // down is a hover.
      if (m.state & SDL_BUTTON_LMASK) {
        _system.Drag(PointerSource::Mouse, kMouseId, at);
      } else {
        _system.Hover(at);
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse's echo; the mouse counts
      // SDL gives finger positions as fractions of the window, not window coordinates like the
      // mouse's, hence the other conversion.
      const Vector2 at = _mapping.NormalizedToScreen({f.x, f.y});
      // Ids only need to tell fingers apart; InputSystem follows the first one down.
      const std::int64_t id = f.fingerId;
      if (event.type == SDL_FINGERDOWN) {
        _system.Press(PointerSource::Finger, id, at);
      } else if (event.type == SDL_FINGERMOTION) {
        _system.Drag(PointerSource::Finger, id, at);
      } else {
        _system.Release(PointerSource::Finger, id, at);
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _system.CancelAny();
      return false;  // the window module handles window events too
    case SDL_APP_WILLENTERBACKGROUND:
      _system.CancelAny();
      return false;
    default:
      return false;
  }
}

}  // namespace engine
