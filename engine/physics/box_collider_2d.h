#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

/// A rectangle centred on the offset.
class BoxCollider2D final : public Collider2D {
 public:
  /// Width and height in metres at unit scale.
  Vector2 size() const { return _size; }
  void SetSize(Vector2 size);

 private:
  void BuildShapes(detail::ShapeBuilder& builder) override;
  float Thickness() override;

  Vector2 _size{1, 1};
};

}  // namespace engine
