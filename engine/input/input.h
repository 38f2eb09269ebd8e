#pragma once

#include "engine/core/math.h"

namespace engine {

/// Where a touch is in its life, as seen in one frame.
enum class TouchPhase {
  Began,       ///< the finger went down since the last frame
  Moved,       ///< it is down and moved since the last frame
  Stationary,  ///< it is down and did not move
  Ended,       ///< it lifted; shown in exactly one frame, then the touch is gone
  Canceled,    ///< the system took it away (focus lost, app sent away); shown like Ended
};

/// The finger as seen in this frame.
struct Touch {
  int fingerId = 0;  ///< always 0: the game follows one finger
  /// Screen pixels of the game's screen, origin at the bottom-left corner, y up, as the game's
  /// cameras expect. A finger outside the screen (in a letterbox bar, or dragged out of the
  /// window) gives values outside the screen's width and height.
  Vector2 position;
  /// Screen pixels moved since the previous frame; zero in the Began frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// The game's view of the pointer: one finger (on desktop the mouse with its left button is the
/// finger). Values describe the current frame: they are made once a frame, before the updates,
/// by the active InputSystem, and stay the same until the next frame. With no InputSystem there
/// is no touch and the pointer rests at the origin.
///
/// A tap that goes down and up between two frames is not lost: it shows Began in one frame and
/// Ended in the next. A second finger that goes down while one is down is ignored.
class Input {
 public:
  Input() = delete;

  /// 1 while a touch is down and in the frame it ends; 0 otherwise.
  static int touchCount();
  /// The touch at `index` (only 0 while touchCount() is 1). Any other index logs an error and
  /// gives a default touch (fingerId -1, phase Canceled).
  static Touch GetTouch(int index);

  /// The pointer in screen pixels (origin bottom-left, z = 0): where the finger is or was last,
  /// or where the mouse hovers with its button up.
  static Vector3 mousePosition();
  /// Button 0 (the finger or left button) is held: the touch is Began, Moved or Stationary.
  /// Other buttons are never held.
  static bool GetMouseButton(int button);
  /// Button 0 went down in this frame (the touch is Began).
  static bool GetMouseButtonDown(int button);
  /// Button 0 went up in this frame (the touch is Ended or Canceled).
  static bool GetMouseButtonUp(int button);
};

}  // namespace engine
