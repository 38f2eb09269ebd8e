// ShapeBuilder and the collider frames it builds in.

#include "engine/physics/detail/shape_builder.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/conversions.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine::detail {

namespace {

/// Circles smaller than this are left out (Box2D's contact slop is larger).
constexpr float kMinRadius = b2_linearSlop;

/// An object's local transform as a 2D affine map (the rotation projected on the xy plane).
Affine2 LocalAffine(const Transform& t) {
  const Quaternion q = t.localRotation();
  const Vector3 s = t.localScale();
  const Vector3 p = t.localPosition();
  // These are the upper-left terms of a unit quaternion's rotation matrix; a quarter turn about z
  // (z = w = 0.7071) gives 0, -1, 1, 0.
  const float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  const float r01 = 2 * (q.x * q.y - q.w * q.z);
  const float r10 = 2 * (q.x * q.y + q.w * q.z);
  const float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  return {r00 * s.x, r01 * s.y, r10 * s.x, r11 * s.y, p.x, p.y};
}

}  // namespace

// The inner offset goes through the outer matrix too: an outer scale of 2 around an inner shift of
// (1, 0) shifts by (2, 0).
Affine2 Affine2::Compose(const Affine2& o, const Affine2& i) {
  return {o.a * i.a + o.b * i.c,          o.a * i.b + o.b * i.d,  //
          o.c * i.a + o.d * i.c,          o.c * i.b + o.d * i.d,  //
          o.a * i.tx + o.b * i.ty + o.tx, o.c * i.tx + o.d * i.ty + o.ty};
}

Affine2 FrameOf(const Collider2D* c, const GameObject* bodyObject) {
  if (c->gameObject() == bodyObject) {  // the common case: just the object's scale
    const Vector3 s = bodyObject->transform().lossyScale();
    return Affine2{s.x, 0, 0, s.y, 0, 0};
  }
  Affine2 f;
  for (const GameObject* o = c->gameObject(); o && o != bodyObject; o = o->parent()) {
    // Walking upwards, each parent is applied outside what has been gathered so far. The body
    // object's own transform is left out, since the body carries its position and rotation; only
    // its scale is added, last.
    f = Affine2::Compose(LocalAffine(o->transform()), f);
  }
  const Vector3 s = bodyObject->transform().lossyScale();
  return Affine2::Compose(Affine2{s.x, 0, 0, s.y, 0, 0}, f);
}

ShapeBuilder::ShapeBuilder(const Affine2& frame) : _frame(frame), _rigid(frame) {
  // The scales are the lengths of the matrix columns: a = 0, b = -3, c = 2, d = 0 gives 2 and 3
  // and leaves a pure quarter turn in _rigid. Lengths have no sign, so a mirroring stays in
  // _rigid.
  _sx = std::hypot(frame.a, frame.c);
  _sy = std::hypot(frame.b, frame.d);
  if (!degenerate()) {
    _rigid.a /= _sx;
    _rigid.c /= _sx;
    _rigid.b /= _sy;
    _rigid.d /= _sy;
  }
}

void ShapeBuilder::AddCircleScaled(Vector2 scaledCenter, float radius) {
  // Written as a negated comparison so that a NaN radius is refused as well.
  if (degenerate() || !(radius >= kMinRadius) || !std::isfinite(radius)) {
    ++skipped;
    return;
  }
  b2CircleShape shape;
  shape.m_p = ToB2(_rigid.Apply(scaledCenter));
  shape.m_radius = radius;
  circles.push_back(shape);
  // A centre at (3, 4) with radius 1 reaches 6 from the body's origin.
  extent = std::max(extent, shape.m_p.Length() + radius);
}

void ShapeBuilder::AddPolygon(const Vector2* points, int count) {
  AddPolygonThrough(_frame, points, count);
}

void ShapeBuilder::AddPolygonScaled(const Vector2* points, int count) {
  AddPolygonThrough(_rigid, points, count);
}

void ShapeBuilder::AddPolygonThrough(const Affine2& map, const Vector2* points, int count) {
  // The upper bound also protects the fixed-size arrays below.
  if (degenerate() || count < 3 || count > b2_maxPolygonVertices) {
    ++skipped;
    return;
  }
  b2Vec2 out[b2_maxPolygonVertices];
  for (int i = 0; i < count; ++i) out[i] = ToB2(map.Apply(points[i]));
  // A mirroring map, such as scale (-1, 1) with determinant -1, turns the winding round; reversing
  // the points restores the order they came in with.
  if (map.a * map.d - map.b * map.c < 0) std::reverse(out, out + count);
  // Box2D aborts on a polygon it cannot use; only pieces it takes unchanged go in.
  Vector2 check[b2_maxPolygonVertices];
  for (int i = 0; i < count; ++i) check[i] = FromB2(out[i]);
  // The check runs on the mapped points, since a piece that was fine in local space can become too
  // small or thin once scaled. An empty result means no problem was found.
  if (!ConvexPieceProblem(std::span<const Vector2>(check, count)).empty()) {
    ++skipped;
    return;
  }
  b2PolygonShape shape;
  shape.Set(out, count);
  polygons.push_back(shape);
  for (int i = 0; i < count; ++i) extent = std::max(extent, out[i].Length());
}

}  // namespace engine::detail
