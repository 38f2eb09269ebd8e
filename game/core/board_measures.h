#pragma once

// The container's measures are read by the board builder, which makes the walls where they say,
// and by the level loader, which keeps a layout's pieces clear of them.

/// The board's measures, world units. The container is centred on x = 0; the held piece's side
/// reaches ±2.14 (the aim's border), so the walls stand just outside that.
namespace game::board {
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
}  // namespace game::board
