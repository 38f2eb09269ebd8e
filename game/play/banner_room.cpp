/*
 * Moves the camera and the bottom interface by fixed steps whenever the banner appears or goes.
 */
#include "game/play/banner_room.h"

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/services/max_manager.h"

namespace game {

void BannerRoom::LateUpdate() {
  const MaxManager* ads = MaxManager::instance;
  const bool lift = ads && ads->BannerOnScreen();
  // The steps are relative, so repeating them each frame would add up.
  if (lift == _lifted) return;
  _lifted = lift;
  const float sign = lift ? 1.0f : -1.0f;
  if (engine::Camera* camera = _camera.get()) {
    engine::Transform& t = camera->transform();
    engine::Vector3 at = t.position();
    // Centre down 0.375 and half-height up 0.375: the top edge stays, the bottom drops 0.75.
    at.y -= sign * kBoardLift / 2;
    t.SetPosition(at);
    camera->orthographicSize += sign * kBoardLift / 2;
  }
  for (engine::RectTransform* rect : _raised) {
    if (!rect) continue;
    engine::Vector2 at = rect->anchoredPosition();
    at.y += sign * kInterfaceLift;
    rect->SetAnchoredPosition(at);
  }
}

}  // namespace game
