#pragma once

#include "engine/runtime/runtime.h"
#include "engine/time/clock.h"

#include <functional>
#include <memory>

namespace engine {

class PhysicsWorld;

/// Runs the engine without a window: frames of a fixed length on a fake clock, so that the same
/// content and input give the same game, frame for frame. Tests, autoplay and benchmarks use it.
/// It owns a physics world registered with its runtime, so every headless run has physics.
class HeadlessDriver {
 public:
  static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

  explicit HeadlessDriver(float frameSeconds = kDefaultFrameSeconds,
                          DateTime localStart = {2026, 1, 1, 12, 0, 0});
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;
  ~HeadlessDriver();

  Runtime& runtime() { return _runtime; }
  PhysicsWorld& physics() { return *_physics; }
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
  FakeClock* _clock;                       // owned by the runtime
  std::unique_ptr<PhysicsWorld> _physics;  // made before the runtime, gone after its teardown
  Runtime _runtime;
};

}  // namespace engine
