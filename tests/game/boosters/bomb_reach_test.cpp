#include "game/boosters/bomb_reach.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr int kBomb = 1;

TEST(BombReachTest, PiecesThenObstaclesEachOnceInColliderOrder) {
  const struct {
    const char* situation;
    std::vector<BombHit> hits;
    std::vector<int> pieces, obstacles;
  } rows[] = {
      // Dropped into an empty container: only the floor and its own collider are hit.
      {"the floor", {{.piece = kBomb}, {}}, {}, {}},
      {"two pieces hit by several rings each",
       {{.piece = 7}, {.piece = kBomb}, {.piece = 4}, {.piece = 7}, {.piece = 4}},
       {7, 4},
       {}},
      {"obstacles after every piece, each once",
       {{.wood = 20}, {.piece = 7}, {.rock = 30}, {.wood = 20}, {.piece = 8}},
       {7, 8},
       {20, 30}},
      {"a collider's wood before its rock",
       {{.wood = 21, .rock = 31}, {.rock = 30}},
       {},
       {21, 31, 30}},
      // An ice obstacle's collider belongs to no piece, wood obstacle or rock.
      {"ice", {{}, {.piece = 7}}, {7}, {}},
  };
  for (const auto& row : rows) {
    const BombReach reach = CollectBombReach(row.hits, kBomb);
    EXPECT_EQ(reach.pieces, row.pieces) << row.situation;
    EXPECT_EQ(reach.obstacles, row.obstacles) << row.situation;
  }
}

}  // namespace
}  // namespace game
