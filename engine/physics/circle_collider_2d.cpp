/*
 * Turns a radius, clamped to zero or more, into one circle.
 */
#include "engine/physics/circle_collider_2d.h"

#include "engine/physics/detail/world_impl.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  _radius = std::max(0.0f, radius);
  MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(detail::ShapeBuilder& builder) {
  const Vector2 s = builder.scale();
  // Scale (2, 3) turns radius 0.5 into 1.5, while the offset scales per axis.
  builder.AddCircleScaled({offset().x * s.x, offset().y * s.y}, _radius * std::max(s.x, s.y));
}

}  // namespace engine
