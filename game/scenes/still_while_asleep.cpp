#include "game/scenes/still_while_asleep.h"

#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace game {

void StillWhileAsleep::LateUpdate() {
  // Looked up each frame: bursts and boosters change a piece's parts.
  const auto bodies = gameObject()->GetComponentsInChildren<engine::Rigidbody2D>();
  bool asleep = !bodies.empty();
  for (const engine::Rigidbody2D* body : bodies) {
    // A held piece's bodies stand in the world unmoved by it, following the finger.
    asleep = asleep && body->bodyType() == engine::RigidbodyType2D::Dynamic &&
             body->IsSimulating() && body->IsSleeping();
  }
  for (engine::SpriteRenderer* sprite :
       gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
    sprite->still = asleep;
  }
}

}  // namespace game
