#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

/// A rectangle with round ends (a box and two circles), centred on the offset. Vertical: the
/// width is the diameter and the height the full length; Horizontal the other way round. When the
/// length is not more than the diameter it is a circle.
class CapsuleCollider2D final : public Collider2D {
 public:
  /// Width and height in metres at unit scale.
  Vector2 size() const { return _size; }
  void SetSize(Vector2 size);
  CapsuleDirection2D direction() const { return _direction; }
  void SetDirection(CapsuleDirection2D direction);

 private:
  void BuildShapes(detail::ShapeBuilder& builder) override;
  float Thickness() override;

  Vector2 _size{0.5f, 1.0f};
  CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};

}  // namespace engine
