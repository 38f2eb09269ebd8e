/*
 * Gives the part its plane type and, at the end of its burst, launches a pooled plane from the
 * same spot.
 */
#include "game/pieces/plane_object_handler.h"

#include "engine/scene/transform.h"
#include "game/boosters/plane_controller.h"
#include "game/pieces/object_pooling.h"

namespace game {

void PlaneObjectHandler::Init() {
  PhysicsRelatedObjectHandler::Init();
  _objectType = ::game::ObjectType::Plane;
}

void PlaneObjectHandler::OnExecutionCompleted() {
  // Read before the base call, so the launch spot does not depend on what that does to the
  // transform.
  const engine::Vector3 from = transform().position();
  InsideObjectHandler::OnExecutionCompleted();
  PlaneController* plane =
      ObjectPooling::instance ? ObjectPooling::instance->GetPlaneFromPool() : nullptr;
  if (!plane) return;
  plane->transform().SetPosition(from);
  plane->SetTarget();
}

}  // namespace game
