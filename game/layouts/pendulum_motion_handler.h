#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class HingeJoint2D;
class Transform;
}  // namespace engine

namespace game {

/// Hangs its object's body from a fixed point of the world: the hinge's connected anchor
/// becomes `pivot`'s world position when the component is created. The hinge's own anchor is
/// the same point in the body's frame, so the body swings about the pivot under gravity.
class PendulumMotionHandler final : public engine::Component {
 public:
  engine::Required<engine::Transform> pivot{this, "pivot"};
  engine::Required<engine::HingeJoint2D> hinge{this, "hinge"};

  void Awake() override;
};

}  // namespace game
