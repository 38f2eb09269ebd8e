#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

/// One authored key of a curve. Tangents are slopes (value units per time unit).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

/// A curve authored as keyframes sorted by time, evaluated with cubic Hermite segments (from k0
/// to k1, of length dt, with slopes k0.outTangent and k1.inTangent) and held flat before the first
/// and after the last key. As a tween's ease it maps progress 0..1 to eased progress.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// From (t0, v0) to (t1, v1) with flat tangents at both ends (smoothstep).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  /// The value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;

  /// Inserts a key in time order (after any key at the same time); returns its index.
  int AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return _keys; }

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
