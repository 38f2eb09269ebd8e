#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

/// Moves its object's kinematic body round a circle: `radius` world units about `center`, at
/// `angularSpeed` radians a second (counter-clockwise when positive), starting at angle 0 (to the
/// right of the centre). The centre is read anew every physics step, so a moving centre is
/// followed; the body's velocity is the circle's, so what it carries and pushes moves with it.
class CircularMotionHandler final : public engine::Component {
 public:
  engine::Required<engine::Transform> center{this, "center"};
  float radius = 5;
  float angularSpeed = 2;
  /// The own rigid body, taken on the first frame.
  engine::Required<engine::Rigidbody2D> rb{this, "rb"};
  /// Radians from the circle's rightmost point.
  float angle = 0;

  /// Takes the body, puts it at the start of the circle and gives it the circle's velocity.
  void Start() override;
  /// One fixed step's turn: the body moves to the next point and takes its velocity.
  void FixedUpdate() override;

 private:
  void Follow(bool teleport);
};

}  // namespace game
