#include "game/layouts/center_of_mass_controller.h"

#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace game {

void CenterOfMassController::Start() {
  auto* body = GetComponent<engine::Rigidbody2D>();
  const engine::Transform* marker = _centerOfMassLocal.get();
  if (!body || !marker) return;
  // The body's frame turns with the object but counts metres, whatever the object's scale.
  const engine::Vector3 offset =
      transform().rotation().Inverse() * (marker->position() - transform().position());
  body->SetCenterOfMass(offset.xy());
}

}  // namespace game
