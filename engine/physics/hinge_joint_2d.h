#pragma once

#include "engine/physics/joint_2d.h"

namespace engine {

/// Degrees of the hinge angle (this body's rotation relative to the connected one, 0 where the
/// joint was made).
struct JointAngleLimits2D {
  float min = 0;
  float max = 359;
};

/// Pins a point of this body to a point of the connected body (or the world); the bodies turn
/// freely about it, within `limits` when useLimits is set.
class HingeJoint2D final : public Joint2D {
 public:
  bool useLimits() const { return _useLimits; }
  void SetUseLimits(bool use);
  JointAngleLimits2D limits() const { return _limits; }
  void SetLimits(JointAngleLimits2D limits);
  /// Degrees, while attached (0 otherwise).
  float jointAngle() const;

 private:
  b2Joint* Create(b2World& world, b2Body* own, b2Body* other, Vector2 worldAnchor,
                  Vector2 worldConnectedAnchor) override;

  bool _useLimits = false;
  JointAngleLimits2D _limits;
};

}  // namespace engine
