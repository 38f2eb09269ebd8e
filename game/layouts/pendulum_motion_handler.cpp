/*
 * Pins a hinge to a world point, read once at creation; moving the pivot later changes nothing
 * here.
 */
#include "game/layouts/pendulum_motion_handler.h"

#include "engine/physics/hinge_joint_2d.h"
#include "engine/scene/transform.h"

namespace game {

void PendulumMotionHandler::Awake() {
  engine::HingeJoint2D* joint = hinge.get();
  const engine::Transform* point = pivot.get();
  if (joint && point) joint->SetConnectedAnchor(point->position().xy());
}

}  // namespace game
