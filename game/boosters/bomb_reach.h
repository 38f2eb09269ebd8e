#pragma once

#include <optional>
#include <span>
#include <vector>

namespace game {

/// A collider in the bomb ball's blast area, by the ids of what it belongs to. A piece id names
/// one piece among the pieces, an obstacle id one obstacle among the wood obstacles and rocks.
struct BombHit {
  std::optional<int> piece =
      std::nullopt;  ///< the nearest composite piece on the collider's object or above it
  std::optional<int> wood =
      std::nullopt;  ///< the nearest wood obstacle (`WoodObstacleHandler`) there
  std::optional<int> rock = std::nullopt;  ///< the nearest rock (`RockObjectHandler`) there
};

/// What the blast reaches, in the order it bursts them.
struct BombReach {
  /// Pieces, each once, in collider order, without the bomb's own; each loses its plates and
  /// then its layers.
  std::vector<int> pieces;
  /// Wood obstacles and rocks, each once, in collider order (a collider's wood before its rock);
  /// each bursts without a push. Ice is not looked up, so the blast never reaches it.
  std::vector<int> obstacles;
};

/// Sorts the colliders of the blast area into what the bomb ball bursts.
BombReach CollectBombReach(std::span<const BombHit> hits, int bombPiece);

}  // namespace game
