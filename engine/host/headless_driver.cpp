/*
 * Steps a host by fixed frames, with each way of running built on RunFrame, which moves the fake
 * clock before the runtime's frame runs.
 */
#include "engine/host/headless_driver.h"

namespace engine {

namespace {
std::unique_ptr<Clock> MakeClock(DateTime start, FakeClock*& out) {
  auto clock = std::make_unique<FakeClock>(start);
  out = clock.get();
  return clock;
}
}  // namespace

// _clock is declared before _host, so it is already null when MakeClock fills it in; the other
// order would wipe the pointer.
HeadlessDriver::HeadlessDriver(HeadlessSetup setup)
    : _frameSeconds(setup.frameSeconds),
      _clock(nullptr),
      _host({.clock = MakeClock(setup.localStart, _clock),
             .store = setup.store,
             .audio = setup.audio,
             .drawing = setup.drawing}) {}

void HeadlessDriver::RunFrame() {
  _clock->Advance(_frameSeconds);
  _host.runtime().Frame(_frameSeconds);
}

void HeadlessDriver::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void HeadlessDriver::RunSeconds(double seconds) {
  // The slack keeps a sum of frame lengths that lands a hair short from costing an extra frame.
  const double end = _clock->RealSeconds() + seconds - 1e-9;
  while (_clock->RealSeconds() < end) RunFrame();
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    RunFrame();
    if (done()) return true;
  }
  return false;
}

}  // namespace engine
