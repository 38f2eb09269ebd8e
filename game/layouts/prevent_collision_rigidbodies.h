#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class Collider2D;
}

namespace game {

/// Keeps colliders apart in the physics: each collider of `Joints2D` ignores `Body2D`, from the
/// moment the component is created. (The game's physics is 2D only.)
class PreventCollisionRigidbodies final : public engine::Component {
 public:
  engine::WireList<engine::Collider2D> Joints2D{this, "Joints2D"};
  engine::Required<engine::Collider2D> Body2D{this, "Body2D"};

  void Awake() override;
};

}  // namespace game
