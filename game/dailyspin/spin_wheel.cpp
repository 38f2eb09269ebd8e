/*
 * Holds the wheel's arithmetic, turning a drawn slice into an angle and an angle back into a
 * slice.
 */
#include "game/dailyspin/spin_wheel.h"

#include "engine/core/random.h"

#include <cmath>

namespace game {
namespace {

constexpr float kTurns = 720;
constexpr float kPinStep = 45;

}  // namespace

int SliceAngle(int sliceCount) { return sliceCount > 0 ? 360 / sliceCount : 0; }

float SliceRotation(int sliceCount, int index) {
  const int a = SliceAngle(sliceCount);
  return static_cast<float>(a) / 2 + static_cast<float>(index * a);
}

SpinDraw DrawSpin(int sliceCount, engine::Random& random) {
  const float half = static_cast<float>(SliceAngle(sliceCount)) / 2;
  SpinDraw draw;
  draw.section = random.Range(0, sliceCount - 1);  // the upper bound is left out
  draw.offset = random.Range(-half, half);
  return draw;
}

float TargetAngle(int sliceCount, SpinDraw draw) {
  return kTurns + static_cast<float>(SliceAngle(sliceCount) * (sliceCount - draw.section)) +
         draw.offset;
}

// With 8 slices, section 3 and offset 10 the target is 955, or 235 after two turns: 235 / 45
// rounds to 5, and 8 - 5 gives 3.
int SliceAt(int sliceCount, float angle) {
  const int a = SliceAngle(sliceCount);
  if (a == 0) return 0;
  const int k = static_cast<int>(std::nearbyint(angle / static_cast<float>(a)));
  return ((sliceCount - k) % sliceCount + sliceCount) % sliceCount;
}

bool PinFlicks(float angle, float& lastStep) {
  if (std::fabs(angle - lastStep) < kPinStep) return false;
  // Snaps to a multiple of 45: from 200 the first flick comes at 245 and stores 225, so the next
  // is due at 270.
  lastStep = angle - std::fmod(angle, kPinStep);
  return true;
}

}  // namespace game
