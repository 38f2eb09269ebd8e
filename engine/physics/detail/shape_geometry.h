#pragma once

// Geometry of placed Box2D shapes that the step, the queries and the colliders share: closest
// points, exact overlap, and the sweeps and boxes of shapes on the move.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

namespace engine::detail {

/// The closest points of two shapes placed by `ta` and `tb`, circle radii left out.
b2DistanceOutput ShapeDistance(const b2Shape* a, const b2Transform& ta, const b2Shape* b,
                               const b2Transform& tb);
/// The closest points of two fixtures' shapes as placed now, circle radii left out.
inline b2DistanceOutput ShapeDistance(const b2Fixture* f, const b2Fixture* g) {
  return ShapeDistance(f->GetShape(), f->GetBody()->GetTransform(), g->GetShape(),
                       g->GetBody()->GetTransform());
}
/// The radius Box2D keeps around a shape: a circle's own; 0 for polygons (their skin is ignored).
inline float ShapeRadius(const b2Shape* s) {
  return s->GetType() == b2Shape::e_circle ? s->m_radius : 0.0f;
}
/// Overlap of two fixtures' exact shapes (without the polygon skin).
bool ShapesOverlap(const b2Fixture* f, const b2Fixture* g);

/// A fixture the broad phase found, with its box there (its fat box).
struct Nearby {
  b2Fixture* fixture;
  b2AABB fatBox;
};
/// Every fixture whose fat box meets `box`, in the tree's order, into `out` (cleared first).
/// The tree reports leaves in one fixed order whatever the box, so the finds of a smaller box
/// are these with their fat boxes meeting it, in the same order: one query around several
/// boxes serves each of them as a query of its own would.
void QueryNearby(const b2World& world, const b2AABB& box, std::vector<Nearby>& out);

// Inline: continuous collision calls these for every candidate pair of a fast body.

/// The sweep of `b` from where it is now by the share `t` of a move `d` and turn `turn`.
inline b2Sweep SweepOf(const b2Body* b, b2Vec2 d, float turn, float t) {
  b2Sweep s;
  s.localCenter = b->GetLocalCenter();
  s.c0 = b->GetWorldCenter();
  s.a0 = b->GetAngle();
  s.c = s.c0 + t * d;
  s.a = s.a0 + t * turn;
  s.alpha0 = 0;
  return s;
}

/// A box and where it goes: moved by `d`, widened by `turn` for rotation.
inline b2AABB Swept(b2AABB box, b2Vec2 d, float turn) {
  b2AABB end = box;
  end.lowerBound += d;
  end.upperBound += d;
  box.Combine(end);
  box.lowerBound -= b2Vec2(turn, turn);
  box.upperBound += b2Vec2(turn, turn);
  return box;
}

/// The least fraction of `travel` after which `moving`, moved along it, can overlap `still`: 0 when
/// they overlap already, above 1 (infinity) when they never meet. A lower bound for the time of
/// impact of any shapes inside the two boxes.
inline float EntryFraction(const b2AABB& moving, b2Vec2 travel, const b2AABB& still) {
  float enter = 0;
  for (int axis = 0; axis < 2; ++axis) {
    const float d = axis == 0 ? travel.x : travel.y;
    const float lo = axis == 0 ? moving.lowerBound.x : moving.lowerBound.y;
    const float hi = axis == 0 ? moving.upperBound.x : moving.upperBound.y;
    const float stillLo = axis == 0 ? still.lowerBound.x : still.lowerBound.y;
    const float stillHi = axis == 0 ? still.upperBound.x : still.upperBound.y;
    if (hi < stillLo) {
      if (d <= 0) return std::numeric_limits<float>::infinity();
      enter = std::max(enter, (stillLo - hi) / d);
    } else if (lo > stillHi) {
      if (d >= 0) return std::numeric_limits<float>::infinity();
      enter = std::max(enter, (stillHi - lo) / d);
    }
  }
  return enter;
}

}  // namespace engine::detail
