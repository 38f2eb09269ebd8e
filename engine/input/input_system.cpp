#include "engine/input/input_system.h"

#include "engine/runtime/runtime.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem(Runtime& runtime) : _runtime(runtime) {
  _runtime.AddSystem(this);
  _runtime.context().SetInput(this);
}

InputSystem::~InputSystem() {
  _runtime.RemoveSystem(this);
  if (_runtime.context().input() == this) _runtime.context().SetInput(nullptr);
}

void InputSystem::Press(PointerSource source, std::int64_t id, Vector2 position) {
  Queue({Kind::Down, source, id, position});
}
void InputSystem::Drag(PointerSource source, std::int64_t id, Vector2 position) {
  Queue({Kind::Move, source, id, position});
}
void InputSystem::Release(PointerSource source, std::int64_t id, Vector2 position) {
  Queue({Kind::Up, source, id, position});
}
void InputSystem::Cancel(PointerSource source, std::int64_t id) {
  Queue({Kind::Cancel, source, id, {}});
}
void InputSystem::CancelAny() { Queue({Kind::CancelAny, PointerSource::Mouse, 0, {}}); }
void InputSystem::Hover(Vector2 position) {
  Queue({Kind::Hover, PointerSource::Mouse, 0, position});
}

void InputSystem::Queue(const Event& event) {
  // Motion floods in faster than frames; a run of moves of one contact is consumed within one
  // frame anyway, so only its last position matters.
  if (!_queue.empty() && (event.kind == Kind::Move || event.kind == Kind::Hover)) {
    Event& last = _queue.back();
    if (last.kind == event.kind && last.source == event.source && last.id == event.id) {
      last.position = event.position;
      return;
    }
  }
  _queue.push_back(event);
}

void InputSystem::AddFeed(InputFeed* feed) { _feeds.push_back(feed); }
void InputSystem::RemoveFeed(InputFeed* feed) { std::erase(_feeds, feed); }

bool InputSystem::Follows(const Event& event) const {
  if (!_down) return false;
  return event.kind == Kind::CancelAny || (event.source == _source && event.id == _id);
}

bool InputSystem::buttonHeld() const {
  return _hasTouch && _touch.phase != TouchPhase::Ended && _touch.phase != TouchPhase::Canceled;
}

bool InputSystem::buttonReleased() const { return _hasTouch && !buttonHeld(); }

void InputSystem::BeforeUpdate() {
  const std::vector<InputFeed*> feeds = _feeds;  // a feed may remove itself
  for (InputFeed* feed : feeds) feed->Feed(*this);

  const Vector2 reported = _touch.position;
  bool began = false;
  bool ended = false;
  TouchPhase endPhase = TouchPhase::Ended;

  // Each frame shows one phase: a lift right after a press, or a press right after a lift, waits
  // for the next frame, so no tap is lost.
  std::size_t consumed = 0;
  for (; consumed < _queue.size() && !ended; ++consumed) {
    const Event& e = _queue[consumed];
    if (e.kind == Kind::Hover) {
      _pointer = e.position;
      continue;
    }
    if (e.kind == Kind::Down) {
      if (_down) continue;  // another finger, or a repeated press: ignored
      _down = true;
      _source = e.source;
      _id = e.id;
      _position = _pointer = e.position;
      began = true;
      continue;
    }
    if (!Follows(e)) continue;
    if (e.kind == Kind::Move) {
      _position = _pointer = e.position;
      continue;
    }
    if (began) break;  // Up or Cancel: shown in the next frame
    if (e.kind == Kind::Up) _position = _pointer = e.position;
    endPhase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    _down = false;
    ended = true;
  }
  _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(consumed));

  _touch.fingerId = 0;
  _touch.position = _position;
  if (began) {
    _hasTouch = true;
    _touch.deltaPosition = {};
    _touch.phase = TouchPhase::Began;
  } else if (ended || _down) {
    _hasTouch = true;
    _touch.deltaPosition = _position - reported;
    if (ended) {
      _touch.phase = endPhase;
    } else {
      _touch.phase = _touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
  } else {
    _hasTouch = false;
  }
}

}  // namespace engine
