#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/wire.h"
#include "game/pieces/physics_related_object_handler.h"

#include <vector>

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

/// The bomb ball's part. On its first contact (the top boundary aside) it bursts every piece,
/// with its plates, in its blast area, and goes up in smoke with its piece. It has no initial
/// drop, so the red line never counts it.
class BombObjectHandler final : public PhysicsRelatedObjectHandler {
 public:
  /// The physics part's initialisation; the blast effect is stopped and leaves the bomb for the
  /// scene root, where it outlives the bomb; the sound is stopped. Called once on a new bomb
  /// ball, after the part is registered with its piece.
  void Init() override;
  /// Marks the bomb as gone off and starts `ExecuteCo`. Sends no goal flight.
  void Execute() override;
  /// The blast's effect and sound; the bomb shrinks away in 0.05 s, then it and its piece are
  /// deactivated and the piece leaves the board lists.
  engine::Routine ExecuteCo();
  /// Every solid collider that overlaps `collider` (triggers left out, any physics layer).
  std::vector<engine::Collider2D*> GetOverlappingColliders(engine::Collider2D* collider) const;
  /// Bursts what `colliders` belong to: each piece once, the bomb's own left out, its plates
  /// first and then its layers (each with what it carries).
  void ExplodeSinglesFromMultiple(const std::vector<engine::Collider2D*>& colliders);

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// The held piece's overlap report, only while the bomb's own collider is tagged "Bomb".
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  /// Seconds the bomb takes to shrink away.
  static constexpr float kShrinkSeconds = 0.05f;

  /// The area whose overlapping colliders the blast reaches: a trigger that touches nothing
  /// (see BuildBombBallTemplate), only queried.
  engine::Required<engine::Collider2D> _bombExplosionAreaCollider{this,
                                                                  "_bombExplosionAreaCollider"};
  /// The blast effect: not playing on waking, not looping.
  engine::Required<engine::ParticleSystem> _bombParticle{this, "_bombParticle"};
  /// Plays its clip once at the blast while the saved "Sound" is 1.
  engine::Required<engine::AudioSource> _bombAudio{this, "_bombAudio"};

 private:
  bool OwnColliderIsBomb() const;
};

}  // namespace game
