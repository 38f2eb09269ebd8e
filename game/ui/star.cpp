/*
 * Plays a scale pop as a coroutine, at most once until it is reset. StarAnim sets the flag and
 * starts Pop, which eases towards two targets in turn from whatever scale the star has at that
 * moment.
 */
#include "game/ui/star.h"

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kPeakScale = 1.3f;
/// Fraction of the remaining difference covered per second (scaled by the frame time).
constexpr float kApproachRate = 10;
constexpr float kCloseEnough = 0.01f;

}  // namespace

void Star::StarAnim() {
  if (animDone || !gameObject()->activeInHierarchy()) return;
  animDone = true;
  // After a Reset the earlier pop may still be running; two routines would both write the scale.
  StopCoroutine(_pop);
  _pop = StartCoroutine(Pop());
}

void Star::Reset() { animDone = false; }

engine::Routine Star::Pop() {
  engine::Transform& t = transform();
  for (const engine::Vector3 target :
       {engine::Vector3::One() * kPeakScale, engine::Vector3::One()}) {
    // Each step covers only a fraction of what is left, so the target is approached but not met;
    // the tolerance ends the loop.
    while (engine::Vector3::Distance(t.localScale(), target) > kCloseEnough) {
      // At 0.02 s a frame the step is 0.2 of the remainder. Frames longer than 0.1 s are held at
      // 1, which lands on the target.
      const float step = std::clamp(kApproachRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
      t.SetLocalScale(engine::Vector3::Lerp(t.localScale(), target, step));
      co_await engine::NextFrame{};
    }
  }
  t.SetLocalScale(engine::Vector3::One());
  _pop = {};
}

}  // namespace game
