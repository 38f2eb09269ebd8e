/*
 * Drives a body round a circle by adding one fixed step's turn to the angle at a time. The first
 * placement teleports; the later ones are moves left to the physics.
 */
#include "game/layouts/circular_motion_handler.h"

#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

#include <cmath>

namespace game {

void CircularMotionHandler::Start() {
  rb = GetComponent<engine::Rigidbody2D>();
  angle = 0;
  Follow(true);
}

void CircularMotionHandler::FixedUpdate() {
  angle += angularSpeed * engine::Time::FixedDeltaTime();
  Follow(false);
}

void CircularMotionHandler::Follow(bool teleport) {
  engine::Rigidbody2D* body = rb.get();
  const engine::Transform* middle = center.get();
  if (!body || !middle) return;
  const engine::Vector2 c = middle->position().xy();
  const engine::Vector2 at = c + engine::Vector2(std::cos(angle), std::sin(angle)) * radius;
  if (teleport) {
    body->SetPosition(at);
  } else {
    body->MovePosition(at);
  }
  const float speed = angularSpeed * radius;
  // The tangent to the circle: at angle 0 with radius 5 and angularSpeed 2 it is (0, 10), straight
  // up.
  body->SetVelocity({-std::sin(angle) * speed, std::cos(angle) * speed});
}

}  // namespace game
