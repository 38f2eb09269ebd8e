#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class PolygonCollider2D;
}

namespace game {

/// Gives a triangle layer's collider its ring: path 0 the big triangle, path 1 the small one.
class TrianglePolygonColliderGenerator final : public engine::Component {
 public:
  engine::Vector2 Point1, Point2, Point3;
  engine::Vector2 Point1Small, Point2Small, Point3Small;
  /// Mirror the third points from the second ones (written back into the fields).
  bool IsPointsSame = false;
  engine::Required<engine::PolygonCollider2D> polygonCollider{this, "polygonCollider"};

  /// Writes both paths; call again after editing the values.
  void Generate();
  void Awake() override { Generate(); }
};

}  // namespace game
