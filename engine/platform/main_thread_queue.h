#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

/// Work finished on other threads, waiting to run on the main thread. Any thread may Post; the
/// runtime drains its queue once a frame (after input, before the Start and Update steps), so a
/// delivered result is seen by that frame's updates and nothing waits inside a frame.
class MainThreadQueue {
 public:
  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  /// Queues `task` for the next drain. Any thread.
  void Post(std::function<void()> task);

  /// Runs, on the calling (main) thread, every task posted before the call, in posting order;
  /// tasks they post wait for the next drain. Returns how many ran.
  std::size_t Drain();

 private:
  std::mutex _mutex;
  std::vector<std::function<void()>> _tasks;
};

/// Posts an owner's tasks to a queue and drops those still waiting when the owner goes, so a
/// result can never reach a destroyed service: the owner keeps one as a member. Post from any
/// thread that the owner stops before it goes; destroy on the main thread.
class MainThreadPoster {
 public:
  explicit MainThreadPoster(MainThreadQueue& queue) : _queue(queue) {}
  MainThreadPoster(const MainThreadPoster&) = delete;
  MainThreadPoster& operator=(const MainThreadPoster&) = delete;

  void Post(std::function<void()> task);

 private:
  MainThreadQueue& _queue;
  std::shared_ptr<int> _alive = std::make_shared<int>();
};

}  // namespace engine
