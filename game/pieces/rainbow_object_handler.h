#pragma once

#include "engine/routine/routine.h"
#include "game/pieces/physics_related_object_handler.h"

namespace game {

/// A single colour ball, of the older colour-ball templates: not colourable, of type
/// `ObjectType::Rainbow`, so every layer it touches bursts by the burst rule. It vanishes at once
/// on the floor, and 3 seconds after its first contact with anything else but the walls.
class RainbowObjectHandler final : public PhysicsRelatedObjectHandler {
 public:
  /// Seconds the ball stays after touching a piece.
  static constexpr float kStaySeconds = 3;

  /// The physics part's initialisation; type `ObjectType::Rainbow`.
  void Init() override;
  /// Starts one `ExecuteCo` a call.
  void Execute() override;
  /// After the wait set by the last contact, the ball (once) shrinks away in 0.3 s and leaves
  /// its piece.
  engine::Routine ExecuteCo();

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  bool _isExplodeCallerSelf = false;
  bool _isExploding = false;
  float _wait = 0;
};

}  // namespace game
