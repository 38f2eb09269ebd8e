/*
 * Turns and blends directions and rotations in single precision. Quaternions are built from axis
 * and angle, and Euler chains three of them in an order that EulerAngles has to undo. Rotating a
 * vector and reading angles back both assume unit length, which Slerp restores on its result.
 */
#include "engine/core/math.h"

namespace engine {

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float la = a.Magnitude();
  const float lb = b.Magnitude();
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  const Vector3 da = a / la;
  const Vector3 db = b / lb;
  const float dot = std::clamp(Dot(da, db), -1.0f, 1.0f);
  const float length = la + (lb - la) * t;
  if (dot > 0.9995f) return Lerp(da, db, t).Normalized() * length;
  // The unit vector in the plane of a and b, perpendicular to a, towards b.
  Vector3 across = db - da * dot;
  // Opposite directions leave nothing across, so an axis not near da supplies a perpendicular:
  // (1,0,0) to (-1,0,0) passes through (0,-1,0) at t = 0.5.
  if (across.SqrMagnitude() < 1e-12f) {
    across = Cross(da, std::fabs(da.z) < 0.9f ? Vector3{0, 0, 1} : Vector3{1, 0, 0});
  }
  across = across.Normalized();
  const float angle = std::acos(dot) * t;
  return (da * std::cos(angle) + across * std::sin(angle)) * length;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products, which holds only for a unit quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 q{x, y, z};
  const Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Euler(Vector3 d) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler() for the y-x-z order.
  const float sinX = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // With x at 90 degrees up or down, y and z turn about the same axis, so z is set to 0 and y
  // takes both: Euler(90, 30, 10) reads back as about (90, 20, 0).
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(kPi / 2, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  auto wrap = [](float rad) {
    float deg = std::fmod(rad * kRad2Deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, outside the promised range.
    if (deg >= 359.9999f) deg = 0;
    return deg;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value; the cutoff below makes angles under
  // about 0.16 degrees read as 0.
  const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // Negating b keeps its rotation but takes the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  // Here sin(theta) nears 0 and would be a poor divisor, so plain linear weights serve.
  if (d > 0.9995f) {
    wa = 1 - t;
    wb = t;
  } else {
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  const float n = std::sqrt(Dot(r, r));
  return {r.x / n, r.y / n, r.z / n, r.w / n};
}

}  // namespace engine
