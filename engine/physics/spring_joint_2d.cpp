/*
 * Builds a Box2D distance joint from the spring's settings. Each setter clamps or stores its value
 * and then calls Rebuild, because Create reads the settings only while filling in the joint
 * definition.
 */
#include "engine/physics/spring_joint_2d.h"

#include "engine/physics/detail/world_impl.h"

#include <algorithm>

namespace engine {

void SpringJoint2D::SetDistance(float metres) {
  _distance = std::max(0.0f, metres);
  // Left on, it would make Create overwrite the length just set.
  _autoConfigureDistance = false;
  Rebuild();
}

void SpringJoint2D::SetAutoConfigureDistance(bool autoConfigure) {
  _autoConfigureDistance = autoConfigure;
  Rebuild();
}

void SpringJoint2D::SetFrequency(float hertz) {
  _frequency = std::max(0.0f, hertz);
  Rebuild();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
  _dampingRatio = std::max(0.0f, ratio);
  Rebuild();
}

b2Joint* SpringJoint2D::Create(b2World& world, b2Body* own, b2Body* other, Vector2 worldAnchor,
                               Vector2 worldConnectedAnchor) {
  b2DistanceJointDef def;
  def.bodyA = other;
  def.bodyB = own;
  def.localAnchorA = other->GetLocalPoint({worldConnectedAnchor.x, worldConnectedAnchor.y});
  def.localAnchorB = own->GetLocalPoint({worldAnchor.x, worldAnchor.y});
  def.collideConnected = enableCollision();
  // Written back to the field, so distance() reports the measured length.
  if (_autoConfigureDistance) _distance = Vector2::Distance(worldAnchor, worldConnectedAnchor);
  // Keeps the rest length above zero when the anchors coincide.
  def.length = std::max(_distance, b2_linearSlop);
  if (_frequency > 0) {
    // A spring: free between no length and any length, pulled to the rest length.
    def.minLength = 0;
    def.maxLength = b2_maxFloat;
    // The stiffness is derived from both bodies' masses as they are now, so it fits those masses
    // only.
    b2LinearStiffness(def.stiffness, def.damping, _frequency, _dampingRatio, def.bodyA, def.bodyB);
  } else {
    def.minLength = def.maxLength = def.length;  // a rigid rod
  }
  return world.CreateJoint(&def);
}

}  // namespace engine
