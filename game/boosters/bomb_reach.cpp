/*
 * Reduces the blast's collider hits to lists of ids without duplicates, in first-seen order.
 */
#include "game/boosters/bomb_reach.h"

#include <algorithm>

namespace game {

namespace {

void KeepOnce(std::vector<int>& list, const std::optional<int>& id) {
  if (id && std::find(list.begin(), list.end(), *id) == list.end()) list.push_back(*id);
}

}  // namespace

BombReach CollectBombReach(std::span<const BombHit> hits, int bombPiece) {
  BombReach reach;
  for (const BombHit& hit : hits) {
    if (hit.piece != bombPiece) KeepOnce(reach.pieces, hit.piece);
  }
  // Hits with wood 4, then rock 7, then wood 4 again give obstacles 4, 7.
  for (const BombHit& hit : hits) {
    KeepOnce(reach.obstacles, hit.wood);
    KeepOnce(reach.obstacles, hit.rock);
  }
  return reach;
}

}  // namespace game
