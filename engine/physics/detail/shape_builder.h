#pragma once

// How a collider's outline becomes Box2D shapes on its body: the affine frame from collider-local
// space to body space, and the builder that collects the shapes Box2D accepts.

#include "engine/core/math.h"

#include <box2d/box2d.h>

#include <vector>

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace engine::detail {

/// A 2D affine map p -> M p + t, M = [a b; c d].
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  /// `outer` after `inner`.
  static Affine2 Compose(const Affine2& outer, const Affine2& inner);
  bool operator==(const Affine2&) const = default;
};

/// Collider-local space -> the space of the body on `bodyObject` (its origin and rotation).
/// Built from local transforms only, so it does not change as the body moves.
Affine2 FrameOf(const Collider2D* c, const GameObject* bodyObject);

/// Collects a collider's shapes in body space. Collider-local points map through `frame`;
/// "scaled" points are local points already multiplied by the scale (rotation and offset still
/// to apply). Shapes that Box2D would refuse (too small after scaling) are left out.
class ShapeBuilder {
 public:
  explicit ShapeBuilder(const Affine2& frame);

  /// The frame's scale along the collider's local axes.
  Vector2 scale() const { return {_sx, _sy}; }
  bool degenerate() const { return _sx < 1e-9f || _sy < 1e-9f; }

  void AddCircleScaled(Vector2 scaledCenter, float radius);
  void AddPolygon(const Vector2* points, int count);
  void AddPolygonScaled(const Vector2* points, int count);

  std::vector<b2CircleShape> circles;
  std::vector<b2PolygonShape> polygons;
  int skipped = 0;
  float extent = 0;

 private:
  /// Adds the polygon whose points `map` takes to body space.
  void AddPolygonThrough(const Affine2& map, const Vector2* points, int count);

  Affine2 _frame;
  Affine2 _rigid;  ///< the frame with its scale taken out
  float _sx = 1, _sy = 1;
};

}  // namespace engine::detail
