/*
 * Builds a capsule collider from two end circles and a box between them, or from one circle when
 * it has no straight part. Setters only store the value and mark the shape dirty; the geometry is
 * worked out in BuildShapes.
 */
#include "engine/physics/capsule_collider_2d.h"

#include "engine/physics/detail/world_impl.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider2D::SetSize(Vector2 size) {
  _size = {std::fabs(size.x), std::fabs(size.y)};
  MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  _direction = direction;
  MarkShapeDirty();
}

void CapsuleCollider2D::BuildShapes(detail::ShapeBuilder& builder) {
  // Built in scaled units, so the ends stay round under non-uniform scale.
  const Vector2 s = builder.scale();
  const Vector2 size{_size.x * s.x, _size.y * s.y};
  const Vector2 center{offset().x * s.x, offset().y * s.y};
  const bool vertical = _direction == CapsuleDirection2D::Vertical;
  const float diameter = vertical ? size.x : size.y;
  const float length = vertical ? size.y : size.x;
  const float r = diameter * 0.5f;
  // Past this point half is above zero. A vertical 2 x 1 capsule stops here as a circle of radius
  // 1.
  if (length <= diameter) {
    builder.AddCircleScaled(center, std::max(size.x, size.y) * 0.5f);
    return;
  }
  // A vertical 0.5 x 1 capsule at unit scale has r 0.25 and half 0.25: circles at 0.25 above and
  // below the centre, joined by a 0.5 x 0.5 box.
  const float half = length * 0.5f - r;  // from the centre to each end circle
  const Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
  builder.AddCircleScaled(center + axis * half, r);
  builder.AddCircleScaled(center - axis * half, r);
  const Vector2 e = vertical ? Vector2{r, half} : Vector2{half, r};
  const Vector2 box[4] = {{center.x - e.x, center.y - e.y},
                          {center.x + e.x, center.y - e.y},
                          {center.x + e.x, center.y + e.y},
                          {center.x - e.x, center.y + e.y}};
  builder.AddPolygonScaled(box, 4);
}

float CapsuleCollider2D::Thickness() { return std::min(_size.x, _size.y); }

}  // namespace engine
