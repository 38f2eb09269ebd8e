/*
 * Checks how a hammer blow picks its target and which part types burst on their own.
 * ChooseHammerTarget takes the candidates and a marker position and yields the index of the
 * nearest one in three dimensions, or nothing if the list is empty or the nearest is a wall or a
 * Rainbow.
 */
#include "game/boosters/hammer_target.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using engine::Vector3;
constexpr auto kLayer = ObjectType::Default;

// The nearest candidate settles the result and the search does not move on to the next one: a wall
// at distance 0 hides the layer at 0.2, so the answer is nullopt.
TEST(HammerTargetTest, TheClosestColliderDecidesAlone) {
  const Vector3 marker(1, 2, 0);
  const struct {
    const char* situation;
    std::vector<HammerCandidate> candidates;
    std::optional<std::size_t> struck;
  } rows[] = {
      {"nothing under the marker", {}, std::nullopt},
      {"one layer", {{{1.5f, 2, 0}, kLayer}}, 0},
      {"the closer of two", {{{3, 2, 0}, kLayer}, {{1, 2.5f, 0}, kLayer}}, 1},
      // z counts: the nearer in the plane is farther in depth.
      {"depth counts", {{{1, 2.2f, 3}, kLayer}, {{1, 2.5f, 0}, kLayer}}, 1},
      {"a tie goes to the earlier", {{{2, 2, 0}, ObjectType::Egg}, {{0, 2, 0}, kLayer}}, 0},
      {"a wall closest", {{{1, 2, 0}, std::nullopt}, {{1.2f, 2, 0}, kLayer}}, std::nullopt},
      {"a colour ball closest",
       {{{1.3f, 2, 0}, kLayer}, {{1.1f, 2, 0}, ObjectType::Rainbow}},
       std::nullopt},
      {"a colour ball farther", {{{1.3f, 2, 0}, ObjectType::Rainbow}, {{1.1f, 2, 0}, kLayer}}, 1},
      {"a rock", {{{1, 1, 0}, ObjectType::Rock}}, 0},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ChooseHammerTarget(row.candidates, marker), row.struck) << row.situation;
  }
}

TEST(HammerTargetTest, RocksAndWoodObstaclesBurstAloneAndPartsTakeTheirPiece) {
  for (ObjectType part : {ObjectType::Rock, ObjectType::Box}) EXPECT_TRUE(StrikesAlone(part));
  for (ObjectType part : {ObjectType::Default, ObjectType::Egg, ObjectType::Candy, ObjectType::Ice,
                          ObjectType::Plane, ObjectType::None}) {
    EXPECT_FALSE(StrikesAlone(part)) << ToString(part);
  }
}

}  // namespace
}  // namespace game
