/*
 * Registers ignored collider pairs once, at creation, so both fields must be filled before the
 * component wakes.
 */
#include "game/layouts/prevent_collision_rigidbodies.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"

namespace game {

void PreventCollisionRigidbodies::Awake() {
  engine::Collider2D* body = Body2D.get();
  if (!body) return;
  for (engine::Collider2D* joint : Joints2D) {
    if (joint) engine::Physics2D::IgnoreCollision(joint, body);
  }
}

}  // namespace game
