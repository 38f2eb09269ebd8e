#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class PolygonCollider2D;
}

namespace game {

/// Gives a circle layer's collider its ring: two regular outlines, path 0 outer, path 1 inner.
class CirclePolygonColliderGenerator final : public engine::Component {
 public:
  int firstNumberEdges = 0;
  float firstRadius = 0;
  int secondNumberEdges = 0;
  float secondRadius = 0;
  engine::Required<engine::PolygonCollider2D> polygonCollider{this, "polygonCollider"};

  /// Writes both paths; call again after editing the values.
  void Generate();
  void Awake() override { Generate(); }
};

}  // namespace game
