/*
 * Publishes the tuning component for the scene and reads the explosion marker's height, leaving y
 * untouched when no marker is wired.
 */
#include "game/core/grid_manager.h"

#include "engine/scene/transform.h"

namespace game {

bool GridManager::ExplosionMarkerLocalY(float& y) const {
  if (!ExplosionTransform) return false;
  y = ExplosionTransform->localPosition().y;
  return true;
}

void GridManager::Awake() { instance = this; }

void GridManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
