#pragma once

// Geometry of placed Box2D shapes that the step, the queries and the colliders share: closest
// points, exact overlap, and the sweeps and boxes of shapes on the move.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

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

/// The sweep of `b` from where it is now by the share `t` of a move `d` and turn `turn`.
b2Sweep SweepOf(const b2Body* b, b2Vec2 d, float turn, float t);
/// A box and where it goes: moved by `d`, widened by `turn` for rotation.
b2AABB Swept(b2AABB box, b2Vec2 d, float turn);

}  // namespace engine::detail
