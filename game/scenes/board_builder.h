#pragma once

#include "game/core/board_measures.h"

#include <vector>

namespace engine {
class Camera;
class Collider2D;
class Transform;
}  // namespace engine

namespace game {

class LimitLine;
class LineRendererHandler;

namespace scene {

namespace board = ::game::board;

/// What the board builder made that the managers point at.
struct BoardParts {
  engine::Camera* camera = nullptr;
  engine::Transform* spawnPoint = nullptr;
  engine::Transform* spawnContainer = nullptr;
  engine::Transform* explosionMarker = nullptr;
  engine::Transform* light = nullptr;
  /// Where idle planes wait, below the screen.
  engine::Transform* planeSpawnPoint = nullptr;
  LimitLine* limitLine = nullptr;
  LineRendererHandler* aimLine = nullptr;
  /// The container's side walls and floor.
  std::vector<engine::Collider2D*> walls;
};

/// Camera, sky, the walled container (walls "BG", floor "Floor", top boundary "BG_Top"; the glass
/// and the looks of the walls and floor drawn where their colliders are, and a mask over the
/// inside that the bursts show in), the red line with its countdown, the spawn point and container,
/// the planes' parking spot, the explosion marker and the aim line with its mask, in the active
/// scene.
BoardParts BuildBoard();

}  // namespace scene
}  // namespace game
