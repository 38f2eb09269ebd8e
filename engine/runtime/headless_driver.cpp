/*
 * Runs a Runtime by hand: RunFrame moves the fake clock by one fixed length, then runs one frame
 * of that length, and the other run methods repeat it until a count, a time or a condition is met.
 */
#include "engine/runtime/headless_driver.h"

#include "engine/physics/physics_world.h"

namespace engine {

namespace {
std::unique_ptr<Clock> MakeClock(DateTime start, FakeClock*& out) {
  auto clock = std::make_unique<FakeClock>(start);
  out = clock.get();
  return clock;
}
}  // namespace

HeadlessDriver::HeadlessDriver(float frameSeconds, DateTime localStart)
    : _frameSeconds(frameSeconds),
      _clock(nullptr),
      _physics(std::make_unique<PhysicsWorld>()),
      _runtime(MakeClock(localStart, _clock)) {
  _runtime.AddSystem(_physics.get());
}

HeadlessDriver::~HeadlessDriver() {
  // The scene's teardown takes the bodies out of the world; nobody is left to hear the reports.
  _physics->BeginShutdown();
  _runtime.RemoveSystem(_physics.get());
}

void HeadlessDriver::RunFrame() {
  _clock->Advance(_frameSeconds);
  _runtime.Frame(_frameSeconds);
}

void HeadlessDriver::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void HeadlessDriver::RunSeconds(double seconds) {
  // The tiny margin absorbs rounding in the summed clock: from 2.0, one second of 0.25 s frames
  // ends after four frames, even if the sum falls a hair short of 3.0.
  const double end = _clock->RealSeconds() + seconds - 1e-9;
  while (_clock->RealSeconds() < end) RunFrame();
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // The frame comes before the check, so one frame runs even if `done` already holds.
    RunFrame();
    if (done()) return true;
  }
  return false;
}

}  // namespace engine
