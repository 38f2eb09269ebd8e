#pragma once

#include "engine/host/engine_host.h"
#include "engine/time/clock.h"

#include <functional>

namespace engine {

/// What a headless engine is built from, besides its fake clock.
struct HeadlessSetup {
  static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

  float frameSeconds = kDefaultFrameSeconds;
  DateTime localStart = FakeClock::kDefaultStart;
  KeyValueStore* store = nullptr;    ///< see EngineSetup
  AudioBackend* audio = nullptr;     ///< see EngineSetup
  RenderBackend* drawing = nullptr;  ///< see EngineSetup
};

/// Runs an engine without a window: frames of a fixed length on a fake clock, so that the same
/// content and input give the same game, frame for frame. Tests, autoplay and benchmarks use it.
class HeadlessDriver {
 public:
  static constexpr float kDefaultFrameSeconds = HeadlessSetup::kDefaultFrameSeconds;

  explicit HeadlessDriver(HeadlessSetup setup = {});
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  EngineHost& host() { return _host; }
  Runtime& runtime() { return _host.runtime(); }
  PhysicsWorld& physics() { return _host.physics(); }
  InputSystem& input() { return _host.input(); }
  UISystem& ui() { return _host.ui(); }
  FakeClock& clock() { return *_clock; }
  float frameSeconds() const { return _frameSeconds; }

  /// Advances the clock by one frame's length and runs the frame.
  void RunFrame();
  void RunFrames(int count);
  /// Runs whole frames until at least `seconds` of real time have passed.
  void RunSeconds(double seconds);
  /// Runs frames until `done` holds (checked after each frame) or `maxFrames` ran; true if done.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

 private:
  float _frameSeconds;
  FakeClock* _clock;  // owned by the host's runtime
  EngineHost _host;
};

}  // namespace engine
