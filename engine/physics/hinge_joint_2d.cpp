/*
 * Makes a Box2D revolute joint from the hinge's settings and reads its angle back in degrees. The
 * setters only store a value and call Rebuild, so new limits reach Box2D when Create runs again.
 */
#include "engine/physics/hinge_joint_2d.h"

#include "engine/physics/detail/world_impl.h"

#include <algorithm>

namespace engine {

void HingeJoint2D::SetUseLimits(bool use) {
  _useLimits = use;
  Rebuild();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  _limits = limits;
  Rebuild();
}

float HingeJoint2D::jointAngle() const {
  if (!IsAttached()) return 0;
  return static_cast<b2RevoluteJoint*>(box2dJoint())->GetJointAngle() * kRad2Deg;
}

b2Joint* HingeJoint2D::Create(b2World& world, b2Body* own, b2Body* other, Vector2 worldAnchor,
                              Vector2 worldConnectedAnchor) {
  // Body A is the connected one, so Box2D's joint angle is this body's relative rotation.
  b2RevoluteJointDef def;
  def.bodyA = other;
  def.bodyB = own;
  def.localAnchorA = other->GetLocalPoint({worldConnectedAnchor.x, worldConnectedAnchor.y});
  def.localAnchorB = own->GetLocalPoint({worldAnchor.x, worldAnchor.y});
  // The relative angle at creation becomes zero: bodies at 50 and 20 degrees give a reference of
  // 30.
  def.referenceAngle = own->GetAngle() - other->GetAngle();
  def.collideConnected = enableCollision();
  def.enableLimit = _useLimits;
  // Box2D needs lower <= upper, so min 90 and max -45 become the range -45 to 90.
  def.lowerAngle = std::min(_limits.min, _limits.max) * kDeg2Rad;
  def.upperAngle = std::max(_limits.min, _limits.max) * kDeg2Rad;
  return world.CreateJoint(&def);
}

}  // namespace engine
