#pragma once

#include <cstdint>

namespace engine {

/// The frame clock of the running engine. Game time is real frame time multiplied by the time
/// scale; at time scale 0 game time, fixed steps, scaled waits and scaled tweens stand still.
/// Inside FixedUpdate, DeltaTime() is the fixed step.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  /// A frame longer than this counts as this much (a stall does not run dozens of fixed steps).
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime() { return kFixedDeltaTime; }
  /// Exponentially smoothed scaled delta time.
  static float SmoothDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  /// Game seconds since the engine started (scaled).
  static double TimeSinceStart();
  static double UnscaledTime();
  /// Real seconds since the engine started, from the clock, whatever the frame is doing.
  static double RealtimeSinceStartup();
  static std::uint64_t FrameCount();
  static bool InFixedStep();
};

/// The state behind `Time`, owned by the runtime; advanced once a frame.
struct FrameTime {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float smoothDeltaTime = 0;
  float timeScale = 1;
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;  ///< game time of the last fixed step
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;

  /// Starts a frame that took `unscaledDelta` real seconds.
  void BeginFrame(float unscaledDelta);
  /// Whether another fixed step is due in this frame; advances fixedTime when it is.
  bool NextFixedStep();
};

}  // namespace engine
