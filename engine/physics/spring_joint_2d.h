#pragma once

#include "engine/physics/joint_2d.h"

namespace engine {

/// A spring between the anchor and the connected anchor that pulls them to `distance` apart.
class SpringJoint2D final : public Joint2D {
 public:
  /// Rest length in metres. With autoConfigureDistance (the default) it is set, whenever the
  /// joint is made, to the anchors' distance then.
  float distance() const { return _distance; }
  void SetDistance(float metres);
  bool autoConfigureDistance() const { return _autoConfigureDistance; }
  void SetAutoConfigureDistance(bool autoConfigure);
  /// Oscillation frequency in hertz; 0 makes a rigid rod.
  float frequency() const { return _frequency; }
  void SetFrequency(float hertz);
  /// 0 (no damping) .. 1 (critical).
  float dampingRatio() const { return _dampingRatio; }
  void SetDampingRatio(float ratio);

 private:
  b2Joint* Create(b2World& world, b2Body* own, b2Body* other, Vector2 worldAnchor,
                  Vector2 worldConnectedAnchor) override;

  float _distance = 1.0f;
  bool _autoConfigureDistance = true;
  float _frequency = 1.0f;
  float _dampingRatio = 0.0f;
};

}  // namespace engine
