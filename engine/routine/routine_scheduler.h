#pragma once

#include "engine/routine/routine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// Runs the routines of all components, in the order they were started.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Runs the routine at once up to its first wait.
  RoutineHandle Start(Component* owner, Routine routine);
  /// Stops a routine; safe on an ended routine, an empty handle, or from inside the routine.
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  int Count() const;

  /// The routine phase of a frame: resumes the routines whose wait ended before this frame.
  void ResumeDue(std::uint64_t frame, double time, double realtime);
  /// The end of the frame: resumes the routines waiting for it.
  void ResumeEndOfFrame(std::uint64_t frame);

 private:
  struct Entry {
    std::uint64_t id;
    Routine::Handle handle;
    const Component* owner;
    bool running = false;
    bool stopped = false;
    bool inEndOfFramePhase = false;  ///< suspended during the end-of-frame phase of its frame
  };

  void Step(std::size_t index);
  void Compact();
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;

  std::vector<Entry> _entries;
  std::uint64_t _lastId = 0;
  bool _inEndOfFrame = false;
  int _depth = 0;  ///< resumptions in progress; compaction waits for 0
};

}  // namespace engine
