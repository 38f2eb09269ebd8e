/*
 * Picks the world point where a goal flight ends: a RectTransform marks a position held in screen
 * pixels, and without a main camera the position is returned unconverted.
 */
#include "game/effects/flight_target.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

engine::Vector3 FlightTarget(const engine::Transform& target) {
  const engine::Vector3 position = target.position();
  engine::Camera* camera = engine::Camera::main();
  if (camera && target.gameObject()->GetComponent<engine::RectTransform>()) {
    return camera->ScreenToWorldPoint(position);
  }
  return position;
}

}  // namespace game
