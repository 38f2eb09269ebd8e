#pragma once

#include <vector>

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace game {

class LimitLine;
class LineRendererHandler;

namespace scene {

/// The board's measures, world units. The container is centred on x = 0; the held piece's side
/// reaches ±2.14 (the aim's border), so the walls stand just outside that.
namespace board {
inline constexpr float kInnerHalfWidth = 2.2f;
inline constexpr float kWallThickness = 0.28f;
inline constexpr float kFloorY = -4.8f;
/// The bottom of the top boundary: above the held piece, under the interface's top bar.
inline constexpr float kCeilingY = 4.35f;
inline constexpr float kSpawnY = 3.45f;
inline constexpr float kRedLineY = 2.55f;
/// The line above which a continue clears layers.
inline constexpr float kExplosionLineY = -0.4f;
inline constexpr float kCameraY = 0.7f;
inline constexpr float kCameraSize = 6.2f;
/// Idle planes wait here, below the screen's bottom edge.
inline constexpr float kPlaneParkingY = kCameraY - kCameraSize - 1.5f;
}  // namespace board

/// What the board builder made that the managers point at.
struct BoardParts {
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
