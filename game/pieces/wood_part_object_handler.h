#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

/// One half of a plate; it flies off when the plate breaks.
class WoodPartObjectHandler final : public engine::Component {
 public:
  /// Seconds the half takes to shrink away after a break.
  static constexpr float kBreakShrinkSeconds = 2.0f;

  /// Records the start transform and takes the own sprite renderer.
  void Init();
  /// Back under `parent` at the start transform, break body removed, sprite hidden, active.
  void ResetObject(engine::Transform& parent);
  /// Detaches the half, gives it a body, pushes it off at random and shrinks it away.
  void BreakEffect();

  engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer.get(); }

  /// World offset from the half at which the break force is applied.
  engine::Vector2 _positionToAddForce;
  float breakForceMultiplier = 500;

 private:
  engine::Vector3 _startLocalPosition;
  engine::Quaternion _startLocalRotation;
  engine::Vector3 _startLocalScale = engine::Vector3::One();
  engine::Required<engine::SpriteRenderer> _spriteRenderer{this, "_spriteRenderer"};
};

}  // namespace game
