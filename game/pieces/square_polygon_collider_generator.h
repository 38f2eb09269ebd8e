#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class PolygonCollider2D;
}

namespace game {

/// Gives a square layer's collider its ring from two half extents: path 0 outer, path 1 inner.
class SquarePolygonColliderGenerator final : public engine::Component {
 public:
  engine::Vector2 Sides1;
  engine::Vector2 Sides2;
  engine::Required<engine::PolygonCollider2D> polygonCollider{this, "polygonCollider"};

  /// Writes both paths; call again after editing the values.
  void Generate();
  void Awake() override { Generate(); }
};

}  // namespace game
