#pragma once

#include "engine/platform/main_thread_queue.h"

#include <chrono>
#include <thread>

namespace test {

/// Drains the main-thread queue, as frames would, until `done` holds or `limit` passed; true when
/// it holds.
template <class Done>
bool PumpUntil(engine::MainThreadQueue& queue, Done done,
               std::chrono::milliseconds limit = std::chrono::seconds(2)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    queue.Drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

/// Drains the queue for `duration`.
inline void PumpFor(engine::MainThreadQueue& queue, std::chrono::milliseconds duration) {
  PumpUntil(
      queue, [] { return false; }, duration);
}

}  // namespace test
