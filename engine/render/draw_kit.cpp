/*
 * Measures signed distances from a point to simple shapes, negative inside, and computes surface
 * normals, brightness and shaded colours for them. Rotate and FoldAngle move the sample point
 * before it is measured, and Gloss takes unit normals such as EdgeNormal builds.
 */
#include "engine/render/draw_kit.h"

#include <algorithm>
#include <cmath>

namespace engine::draw {

namespace {

using V = Vector2;

// Unit vectors towards the light and halfway between it and the viewer; held in function
// statics so pictures baked during another file's static start-up still see them.
const Vector3& Light() {
  static const Vector3 light = Vector3(-0.48f, -0.62f, 0.62f).Normalized();
  return light;
}
const Vector3& Halfway() {
  static const Vector3 halfway = (Light() + Vector3(0, 0, 1)).Normalized();
  return halfway;
}

}  // namespace

// q is measured from the box shrunk by radius, which rounds the corners. For half (10, 6) and
// radius 2, the point (13, 0) gives q = (5, -4) and distance 3; the centre gives -6.
float Box(V p, V half, float radius) {
  const float qx = std::fabs(p.x) - half.x + radius;
  const float qy = std::fabs(p.y) - half.y + radius;
  return V(std::max(qx, 0.0f), std::max(qy, 0.0f)).Magnitude() + std::min(std::max(qx, qy), 0.0f) -
         radius;
}

float Segment(V p, V a, V b, float radius) {
  const V pa = p - a, ba = b - a;
  const float len2 = V::Dot(ba, ba);
  // Clamping stops at the end points; a segment of no length measures from a.
  const float t = len2 > 0 ? std::clamp(V::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * t).Magnitude() - radius;
}

float Polyline(V p, std::initializer_list<V> points, float radius) {
  // Stays the result when the list has a single point, as there is no segment to measure.
  float d = 1e9f;
  for (auto it = points.begin(); it + 1 != points.end(); ++it) {
    d = std::min(d, Segment(p, *it, *(it + 1), radius));
  }
  return d;
}

float Polygon(V p, std::span<const V> v) {
  float d = V::Dot(p - v[0], p - v[0]);
  float sign = 1.0f;
  // j trails i, so the first edge is the one closing the outline. v must not be empty.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const V e = v[j] - v[i], w = p - v[i];
    const float len2 = V::Dot(e, e);
    const float t = len2 > 0 ? std::clamp(V::Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
    const V b = w - e * t;
    d = std::min(d, V::Dot(b, b));
    const bool above = p.y >= v[i].y;
    const bool below = p.y < v[j].y;
    const bool leftOf = e.x * w.y > e.y * w.x;
    // Each edge crossed at p's height on one side flips the sign, so an odd count means inside,
    // for either winding.
    if ((above && below && leftOf) || (!above && !below && !leftOf)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

float Polygon(V p, std::initializer_list<V> v) {
  return Polygon(p, std::span(v.begin(), v.size()));
}

float Arc(V p, float r, float from, float to, float radius) {
  const float a = std::atan2(p.y, p.x);
  // fmod keeps the sign of its input, hence the second one: from 3 and angle -2.8 give -5.8, then
  // 0.483, so along is 3.483.
  const float along = from + std::fmod(std::fmod(a - from, kTau) + kTau, kTau);
  if (along <= to) return Annulus(p, r, radius);
  const V e0 = V(std::cos(from), std::sin(from)) * r, e1 = V(std::cos(to), std::sin(to)) * r;
  return std::min((p - e0).Magnitude(), (p - e1).Magnitude()) - radius;
}

V Rotate(V p, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

V FoldAngle(V p, int count) {
  const float sector = kTau / count;
  float a = std::atan2(p.y, p.x);
  // Folds every sector onto the one around the x axis: with count 4, 100 degrees becomes 10. The
  // fabs below then mirrors its lower half.
  a = std::fmod(std::fmod(a + sector / 2, sector) + sector, sector) - sector / 2;
  return V(std::cos(a), std::fabs(std::sin(a))) * p.Magnitude();
}

float Gloss(Vector3 normal, float shine) {
  // Subtracting Light().z makes a surface facing the viewer neutral: 0.93 before any shine.
  const float diffuse = Vector3::Dot(normal, Light()) - Light().z;
  const float spec = std::pow(std::max(Vector3::Dot(normal, Halfway()), 0.0f), 40.0f);
  return mathf::Clamp01(0.93f + 0.24f * diffuse + shine * spec);
}

Vector3 EdgeNormal(V outward, float lean) {
  lean = std::clamp(lean, -1.0f, 1.0f);
  return {outward.x * lean, outward.y * lean, std::sqrt(1 - lean * lean)};
}

Vector3 BevelNormal(V slope, float depth, float bevel) {
  const float lean = 1 - mathf::Clamp01(depth / bevel);
  // Smoothstep from full tilt at the edge to flat at depth bevel; halfway in, the tilt is half of
  // slope.
  const V tilt = slope * (lean * lean * (3 - 2 * lean));
  return {tilt.x, tilt.y, std::sqrt(std::max(1 - V::Dot(tilt, tilt), 0.0f))};
}

Color Shaded(Color base, float light) {
  if (light < 1) return {base.r * light, base.g * light, base.b * light, base.a};
  // Light above 1 moves towards white by the excess: 1.25 goes a quarter of the way.
  const float t = light - 1;
  return Color::Lerp(base, Color::White(), t).WithAlpha(base.a);
}

}  // namespace engine::draw
