/*
 * Keeps keys in time order and blends between the two neighbours of a given time. The constructors
 * and AddKey maintain that order, which Evaluate needs for its binary search. Keys may share a
 * time, and the curve then jumps there.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time would divide by zero, so the slope becomes 0.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

int AnimationCurve::AddKey(Keyframe key) {
  const auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
  const auto index = std::distance(_keys.begin(), at);
  _keys.insert(at, key);
  return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  // Written as a negation so that NaN also yields the first value.
  if (!(time > _keys.front().time)) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  // The first key after `time`; the segment runs from the key before it.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  // Both neighbours exist because the ends are handled above, and k0.time <= time < k1.time keeps
  // dt above 0.
  const Keyframe& k0 = *std::prev(next);
  const Keyframe& k1 = *next;
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are per time unit, so dt scales them to the 0..1 segment. EaseInOut(0, 0, 1, 1) at
  // 0.25 gives h01 = 0.15625.
  return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

}  // namespace engine
