#pragma once

// Small conversions between the engine's math types and Box2D's, shared by the world's files.

#include "engine/core/math.h"

#include <box2d/b2_math.h>

#include <cmath>

namespace engine::detail {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

/// The rotation about z of `q` (radians).
inline float AngleOf(const Quaternion& q) { return q.EulerAngles().z * kDeg2Rad; }
/// `angle` plus whole turns, as close as possible to `reference` (radians).
inline float NearAngle(float angle, float reference) {
  return reference + std::remainder(angle - reference, 2 * kPi);
}

/// Whether `layer` is in `mask`; a layer outside 0..31 is in every mask.
inline bool InMask(int layer, int mask) {
  return layer < 0 || layer > 31 || ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

}  // namespace engine::detail
