/*
 * Describes a box collider as a single four-cornered polygon in local space, worked out from size
 * and offset when BuildShapes is called.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/physics/detail/world_impl.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
  _size = {std::fabs(size.x), std::fabs(size.y)};
  MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(detail::ShapeBuilder& builder) {
  // Offset (1, 0) and size (2, 4) give corners from (0, -2) to (2, 2), listed counter-clockwise.
  const Vector2 o = offset(), h = _size * 0.5f;
  const Vector2 corners[4] = {{o.x - h.x, o.y - h.y},
                              {o.x + h.x, o.y - h.y},
                              {o.x + h.x, o.y + h.y},
                              {o.x - h.x, o.y + h.y}};
  builder.AddPolygon(corners, 4);
}

float BoxCollider2D::Thickness() { return std::min(_size.x, _size.y); }

}  // namespace engine
