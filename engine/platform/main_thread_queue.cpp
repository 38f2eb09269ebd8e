/*
 * Hands tasks from other threads to the main thread, and lets an owner's waiting tasks lapse when
 * it is destroyed.
 */
#include "engine/platform/main_thread_queue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> task) {
  const std::lock_guard lock(_mutex);
  _tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> due;
  {
    const std::lock_guard lock(_mutex);
    // Taken out under the lock but run without it, so a task can call Post without deadlock.
    due.swap(_tasks);
  }
  for (auto& task : due) task();
  return due.size();
}

void MainThreadPoster::Post(std::function<void()> task) {
  _queue.Post([alive = std::weak_ptr(_alive), task = std::move(task)] {
    if (!alive.expired()) task();
  });
}

}  // namespace engine
