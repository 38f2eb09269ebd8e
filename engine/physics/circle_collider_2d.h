#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

/// A circle around the offset. Under non-uniform scale the radius follows the larger axis.
class CircleCollider2D final : public Collider2D {
 public:
  /// Metres at unit scale (> 0).
  float radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  void BuildShapes(detail::ShapeBuilder& builder) override;
  float Thickness() override { return 2 * _radius; }

  float _radius = 0.5f;
};

}  // namespace engine
