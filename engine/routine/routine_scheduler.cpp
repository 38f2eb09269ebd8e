/*
 * Owns the started coroutines and resumes them in order of their ids. `Step` runs one until its
 * next wait or its end, while the two phase methods choose which are due. Stopping only marks an
 * entry; `Compact` destroys marked ones once no resumption or pass is in progress, so indices and
 * handles hold while routines start or stop one another.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : _entries) {
    if (e.handle) e.handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  // Ids begin at 1, so the 0 of an empty handle matches no entry.
  const std::uint64_t id = ++_lastId;
  _entries.push_back({id, handle, owner});
  Step(_entries.size() - 1);
  Compact();
  return RoutineHandle(id);
}

void RoutineScheduler::Step(std::size_t index) {
  Entry* e = &_entries[index];
  const std::uint64_t id = e->id;
  Routine::Handle handle = e->handle;
  e->running = true;
  e->handle.promise().wait = Routine::WaitKind::None;
  ++_depth;
  handle.resume();  // may start or stop routines; `_entries` may move
  --_depth;
  // Looked up by id because the vector may have reallocated during the resumption. The entry must
  // still exist: `_depth` was above 0, so nothing was erased.
  e = Find(id);
  e->running = false;
  e->inEndOfFramePhase = _inEndOfFrame;
  // A finished routine takes the same path as a stopped one: marked here, destroyed in `Compact`.
  if (e->handle.done()) e->stopped = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* e = Find(handle.id())) e->stopped = true;
  Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : _entries) {
    if (e.owner == owner) e.stopped = true;
  }
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* e = Find(handle.id());
  return e && !e->stopped;
}

int RoutineScheduler::Count() const {
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::ResumeDue(std::uint64_t frame, double time, double realtime) {
  ++_depth;  // conditions may stop routines: keep indices stable until the pass ends
  // Fixed before the loop, so routines started during the pass, which have already run to their
  // first wait, are not visited.
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& e = _entries[i];
    if (e.stopped || e.running) continue;
    // The promise lives in the coroutine's own frame, so `p` stays valid if a condition starts a
    // routine and the vector moves. `e` may not, hence the fresh `_entries[i]` below.
    auto& p = e.handle.promise();
    if (p.frame >= frame) continue;  // suspended in this frame: a later frame resumes it
    bool due = false;
    switch (p.wait) {
      case Routine::WaitKind::NextFrame:
        due = true;
        break;
      case Routine::WaitKind::Seconds:
        due = time >= p.until;
        break;
      case Routine::WaitKind::Realtime:
        due = realtime >= p.until;
        break;
      case Routine::WaitKind::Until:
        due = !p.condition || p.condition();
        break;
      case Routine::WaitKind::Routine:
        // Order matters: if 3 awaits 2 and 2 ends in this pass, 3 can resume in the same pass; if
        // 2 awaits 3, it resumes in a later one.
        due = !IsRunning(RoutineHandle(p.awaited));
        break;
      case Routine::WaitKind::EndOfFrame:
      case Routine::WaitKind::None:
        break;
    }
    // The condition may have stopped this routine.
    if (due && !_entries[i].stopped) Step(i);
  }
  --_depth;
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame(std::uint64_t frame) {
  _inEndOfFrame = true;
  ++_depth;
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& e = _entries[i];
    if (e.stopped || e.running) continue;
    const auto& p = e.handle.promise();
    if (p.wait != Routine::WaitKind::EndOfFrame) continue;
    // The same frame alone is no bar: a wait begun in frame 7's updates resumes at the end of
    // frame 7.
    if (p.frame == frame && e.inEndOfFramePhase) continue;  // asked during this very phase
    Step(i);
  }
  _inEndOfFrame = false;
  --_depth;
  Compact();
}

void RoutineScheduler::Compact() {
  // Nested calls do nothing here; the outermost caller compacts after its `_depth` is back to 0.
  if (_depth > 0) return;
  std::erase_if(_entries, [](Entry& e) {
    if (!e.stopped || e.running) return false;
    e.handle.destroy();
    return true;
  });
}

// Entries stay sorted by id: they are appended with growing ids and compaction keeps the order.
RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
  auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                             [](const Entry& e, std::uint64_t v) { return e.id < v; });
  return it != _entries.end() && it->id == id ? &*it : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
  return const_cast<RoutineScheduler*>(this)->Find(id);
}

}  // namespace engine
