/*
 * Records what a coroutine waits for. Each `co_await` picks an `await_transform` overload, which
 * writes the kind of wait, the current frame and any deadline, condition or awaited id into the
 * promise; the scheduler reads these to decide when to resume.
 */
#include "engine/routine/routine.h"

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"

#include <exception>
#include <string>

namespace engine {

Routine::~Routine() {
  if (_handle) _handle.destroy();  // never started
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown so that the handlers can sort it by type. Once this returns, the coroutine goes to
    // its final suspension and counts as done.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
}

void Routine::promise_type::Suspend(WaitKind kind) {
  wait = kind;
  frame = Time::FrameCount();
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  Suspend(WaitKind::NextFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  Suspend(WaitKind::Seconds);
  // An absolute deadline on the game clock: 2.5 seconds asked at 10 ends at 12.5.
  until = Time::TimeSinceStart() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  Suspend(WaitKind::Realtime);
  until = Time::RealtimeSinceStartup() + w.seconds;
  return {};
}

Routine::promise_type::UntilAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  // True means ready, so the coroutine runs on without suspending. An empty function is not called
  // here; it suspends.
  if (w.condition && w.condition()) return {true};
  Suspend(WaitKind::Until);
  condition = std::move(w.condition);
  return {false};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
  Suspend(WaitKind::EndOfFrame);
  return {};
}

Routine::promise_type::UntilAwaiter Routine::promise_type::await_transform(RoutineHandle other) {
  Runtime* runtime = EngineContext::Current().runtime();
  if (!runtime || !runtime->routines().IsRunning(other)) return {true};
  Suspend(WaitKind::Routine);
  awaited = other.id();
  return {false};
}

}  // namespace engine
