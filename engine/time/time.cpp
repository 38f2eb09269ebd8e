/*
 * Serves the frame clock's values from one FrameTime held by the current engine's Runtime, and
 * advances that clock. BeginFrame comes first in a frame because it moves game time forward;
 * NextFixedStep is then called until it returns false, so fixed time catches up.
 */
#include "engine/time/time.h"

#include "engine/runtime/runtime.h"

#include <algorithm>

namespace engine {

namespace {
// Without a runtime the getters read a default clock: zero times, time scale 1.
const FrameTime& Now() {
  static const FrameTime kNone{};
  Runtime* runtime = EngineContext::Current().runtime();
  return runtime ? runtime->time() : kNone;
}
}  // namespace

float Time::DeltaTime() {
  const FrameTime& t = Now();
  return t.inFixedStep ? kFixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return Now().unscaledDeltaTime; }
float Time::SmoothDeltaTime() { return Now().smoothDeltaTime; }
float Time::TimeScale() { return Now().timeScale; }
// Negative scales and NaN become 0, so game time cannot run backwards.
void Time::SetTimeScale(float scale) {
  if (Runtime* runtime = EngineContext::Current().runtime())
    runtime->time().timeScale = std::max(0.0f, scale);
}
double Time::TimeSinceStart() {
  const FrameTime& t = Now();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::UnscaledTime() { return Now().unscaledTime; }
double Time::RealtimeSinceStartup() {
  Runtime* runtime = EngineContext::Current().runtime();
  return runtime ? runtime->clock().RealSeconds() : 0.0;
}
std::uint64_t Time::FrameCount() { return Now().frameCount; }
bool Time::InFixedStep() { return Now().inFixedStep; }

void FrameTime::BeginFrame(float unscaledDelta) {
  unscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, Time::kMaximumDeltaTime);
  deltaTime = unscaledDeltaTime * timeScale;
  smoothDeltaTime =
      frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
  time += deltaTime;
  unscaledTime += unscaledDeltaTime;
  ++frameCount;
}

// At game time 0.05 two steps run, to 0.02 and 0.04; the remaining 0.01 waits for a later frame.
bool FrameTime::NextFixedStep() {
  // A small tolerance keeps 50 Hz steps in step with 60 Hz frames despite float sums.
  if (fixedTime + Time::kFixedDeltaTime > time + 1e-6) return false;
  fixedTime += Time::kFixedDeltaTime;
  return true;
}

}  // namespace engine
