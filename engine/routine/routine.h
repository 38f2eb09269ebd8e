#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

/// What a routine waits for between two resumptions. Every wait resumes in a later frame's routine
/// phase (after the updates), except WaitForEndOfFrame (the end of this frame) and a WaitUntil
/// whose condition already holds (no wait at all).
struct NextFrame {};
struct WaitForSeconds {
  float seconds;  ///< game time: stands still while the time scale is 0
};
struct WaitForSecondsRealtime {
  float seconds;  ///< real time, whatever the time scale
};
struct WaitUntil {
  std::function<bool()> condition;  ///< checked once a frame, after the updates
};
struct WaitForEndOfFrame {};

/// Identifies a started routine: stops it, or is awaited (`co_await handle`) to wait until it ends.
/// An empty handle, or one whose routine has ended, is not running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : _id(id) {}
  std::uint64_t id() const { return _id; }
  explicit operator bool() const { return _id != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  std::uint64_t _id = 0;
};

/// The return type of a routine: a C++20 coroutine started by a component
/// (`StartCoroutine(Blink())`), run by the engine on the main thread.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, NextFrame, Seconds, Realtime, Until, EndOfFrame, Routine };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;  ///< game or real time at which a timed wait ends
    std::function<bool()> condition;
    std::uint64_t awaited = 0;  ///< the routine a Routine wait waits for
    std::uint64_t frame = 0;    ///< the frame in which the routine suspended

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    struct UntilAwaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    UntilAwaiter await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitForEndOfFrame);
    UntilAwaiter await_transform(RoutineHandle other);

   private:
    void Suspend(WaitKind kind);
  };

  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine over to whoever runs it (the scheduler).
  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : _handle(h) {}
  Handle _handle;
};

}  // namespace engine
