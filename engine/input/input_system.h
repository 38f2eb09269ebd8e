#pragma once

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/runtime/engine_system.h"

#include <cstdint>
#include <vector>

namespace engine {

class InputSystem;
class Runtime;

/// Where a pointer event came from. Events of different sources never belong to the same touch.
enum class PointerSource { Mouse, Finger, Script };

/// A backend that feeds events once a frame, just before the frame's touch state is made (the
/// script player). Event-driven backends (SDL) push events whenever they get them instead.
class InputFeed {
 public:
  virtual ~InputFeed() = default;
  /// Pushes the events due in this frame into `system`.
  virtual void Feed(InputSystem& system) = 0;
};

/// Turns the pointer events gathered since the last frame into this frame's touch state (what
/// `Input` reports). Backends push events at any time between frames; each frame's BeforeUpdate
/// consumes them in order. One contact is followed at a time: the first (source, id) that goes
/// down while none is down; events of any other contact are ignored until it lifts.
///
/// Positions are screen pixels, origin bottom-left (see Touch).
class InputSystem final : public EngineSystem {
 public:
  /// Registers with `runtime` and becomes the system `Input` reads in its engine. It must be
  /// destroyed before the runtime; from then on `Input` reads nothing there.
  explicit InputSystem(Runtime& runtime);
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;
  ~InputSystem() override;

  /// Contact `id` of `source` went down at `position`.
  void Press(PointerSource source, std::int64_t id, Vector2 position);
  /// The contact moved while down.
  void Drag(PointerSource source, std::int64_t id, Vector2 position);
  /// The contact lifted at `position`.
  void Release(PointerSource source, std::int64_t id, Vector2 position);
  /// The contact was taken away; it ends Canceled where it was last.
  void Cancel(PointerSource source, std::int64_t id);
  /// Cancels whatever contact is down when the event is reached (focus lost, app sent away).
  void CancelAny();
  /// The pointer moved with nothing down (mouse hover): moves mousePosition only.
  void Hover(Vector2 position);

  /// Calls `feed` at the start of each BeforeUpdate (in the order added) until it is removed.
  void AddFeed(InputFeed* feed);
  void RemoveFeed(InputFeed* feed);

  /// Makes this frame's touch state from the events gathered since the last frame.
  void BeforeUpdate() override;

  // This frame's state (Input forwards here).
  int touchCount() const { return _hasTouch ? 1 : 0; }
  /// Meaningful while touchCount() is 1.
  const Touch& touch() const { return _touch; }
  Vector2 pointer() const { return _pointer; }
  bool buttonHeld() const;
  bool buttonPressed() const { return _hasTouch && _touch.phase == TouchPhase::Began; }
  bool buttonReleased() const;

 private:
  enum class Kind { Down, Move, Up, Cancel, CancelAny, Hover };
  struct Event {
    Kind kind;
    PointerSource source;
    std::int64_t id;
    Vector2 position;
  };

  void Queue(const Event& event);
  bool Follows(const Event& event) const;

  Runtime& _runtime;
  std::vector<Event> _queue;
  std::vector<InputFeed*> _feeds;

  // The contact being followed (while _down).
  bool _down = false;
  PointerSource _source = PointerSource::Mouse;
  std::int64_t _id = 0;
  Vector2 _position;

  // What this frame reports.
  bool _hasTouch = false;
  Touch _touch;
  Vector2 _pointer;
};

}  // namespace engine
