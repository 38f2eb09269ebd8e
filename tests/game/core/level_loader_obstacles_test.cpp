// The layout's fixed obstacles as the level loader reads them: kinds, motions, centres of mass,
// ignored colliders and placements inside the container.
#include "game/core/level_loader.h"
#include "tests/game/core/content_test_support.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using content_test::Apply;
using content_test::Edit;

// A level whose layout has one obstacle of every form.
constexpr const char* kObstacleLevel = R"({
  "levelData": {
    "goals": [{"colorType": "None", "objectType": "Ice", "count": 1}],
    "LevelPrefabs": [{"LayerCount": 1, "OuterMostLayerOrder": 3, "ObjectShape": "Circle",
                      "InsideObjectType": "None", "InsideObjectShape": "None",
                      "ObstacleType": "None", "Possibility": 1}],
    "objects": [{"colorType": "Red"}]
  },
  "LevelObstacles": {"obstacles": [
    {"objectType": "Ice", "position": [-1.5, -4.3]},
    {"objectType": "Rock", "position": [0.5, -4.25], "rotation": 10, "ignores": ["Walls"]},
    {"objectType": "Rock", "motion": {"kind": "Circle", "center": [-0.8, -1.5], "radius": 0.8,
                                      "angularSpeed": -1.5}},
    {"objectType": "Box", "position": [1.6, 0.3], "centerOfMass": [0, -0.2], "ignores": [1, "Walls"],
     "motion": {"kind": "Pendulum", "pivot": [0.9, 1.8]}}
  ]}
})";

// Parses the base text unedited. BadObstacleTest edits the same text, so if this test fails, its
// rows no longer isolate the fault they add.
TEST(LevelLoaderObstaclesTest, EveryFormOfObstacleLoads) {
  Level level;
  std::string error;
  // The templates are needed even though obstacles are the subject, because the text also holds a
  // piece template that the loader checks.
  ASSERT_TRUE(ParseLevel(kObstacleLevel, "level.json", content_test::ShippedPieces(), level, error))
      << error;
  const std::vector<LayoutObstacle>& o = level.LevelObstacles.obstacles;
  // ASSERT ends the test on a wrong size, before the indexing below could run past the end.
  ASSERT_EQ(o.size(), 4u);
  // No motion in the text gives Kind::None, an obstacle that stays where it is placed.
  EXPECT_EQ(o[0].motion.kind, ObstacleMotion::Kind::None);
  EXPECT_FALSE(o[0].ignoresWalls);
  // "Walls" in the ignores list becomes this flag. The Ice before has no such list, and its flag
  // stays false.
  EXPECT_TRUE(o[1].ignoresWalls);
  EXPECT_FLOAT_EQ(o[1].rotation, 10);
  // The whole turn must stay inside the container, not just the start. This Rock's centre gets as
  // far left as -0.8 - 0.8 = -1.6; with a radius of 1.5 it would get to -2.3, and the Rock would
  // end up 0.6 past the left wall.
  EXPECT_EQ(o[2].motion.kind, ObstacleMotion::Kind::Circle);
  // The sign is kept, so a speed may be negative. The accepted range is -6 to 6 radians a second
  // without 0.
  EXPECT_FLOAT_EQ(o[2].motion.angularSpeed, -1.5f);
  // The text gives this Rock no position, and one beside a Circle motion is refused. The x comes
  // from -0.8 + 0.8 = 0, and the y is that of the centre.
  EXPECT_FLOAT_EQ(o[2].position.x, 0) << "it starts at the centre plus the radius";
  EXPECT_FLOAT_EQ(o[2].position.y, -1.5f);
  // Unlike the circling Rock, the swinging Box states its own position and adds a pivot to hang
  // from.
  EXPECT_EQ(o[3].motion.kind, ObstacleMotion::Kind::Pendulum);
  // The pivot decides where the Box comes to hang. At [1.6, -2.2] it would be 2.5 from the Box at
  // [1.6, 0.3], so the Box would hang with its centre at -4.7 and its lower edge 0.37 further down
  // at -5.07, which is 0.27 past the floor at -4.8.
  EXPECT_FLOAT_EQ(o[3].motion.pivot.y, 1.8f);
  // The centre of mass is optional, so its presence is asserted before it is dereferenced. It is
  // accepted here because the Box swings; on an obstacle that does not, even [0, 0] is refused.
  ASSERT_TRUE(o[3].centerOfMass);
  EXPECT_FLOAT_EQ(o[3].centerOfMass->y, -0.2f);
  // The mixed list [1, "Walls"] is split in two: the numbers are kept here as positions in the
  // obstacles list, and the word sets ignoresWalls.
  EXPECT_EQ(o[3].ignores, std::vector<int>{1});
  EXPECT_TRUE(o[3].ignoresWalls);
}

// One refusal case: a single change to kObstacleLevel and the error it must cause.
struct BadObstacle {
  // Text at a path that is not there yet adds the field, as the rows for size and triggerRadius do
  // on the Ice.
  Edit edit;
  const char* error;  // the whole line after "level.json: "
};

// Needs no fixture with a set-up step, as ShippedPieces() supplies the templates.
class BadObstacleTest : public ::testing::TestWithParam<BadObstacle> {};

TEST_P(BadObstacleTest, IsRefusedByField) {
  Level level;
  std::string error;
  // Each row edits the untouched base text, so the rows are independent and can run in any order.
  EXPECT_FALSE(ParseLevel(Apply(kObstacleLevel, GetParam().edit), "level.json",
                          content_test::ShippedPieces(), level, error));
  // An exact match also fixes which fault wins when an edit causes two. Turning the Ice into Candy
  // takes away the Ice that the level's goal asks for, yet the obstacle's own type must be the
  // error reported.
  EXPECT_EQ(error, std::string("level.json: ") + GetParam().error);
}

// Moving the Ice 0.5 left puts it 0.26 past the wall, so at x -1.5 it has 0.24 to spare. An
// overlap is reported on the later obstacle and names the earlier one, even when the earlier one
// was moved. For the two circling obstacles the centres can come within 1.6 - 0.8 - 0.5 = 0.3 of
// each other, too near for their sizes. A pivot at [1.7, 0.4] is 0.1 from the Box's centre either
// way, well within its 0.37. 4294967297 is 2^32 + 1, so its low 32 bits alone would give 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadObstacleTest,
    ::testing::Values(
        BadObstacle{{"/LevelObstacles/obstacles/0/objectType", "\"Candy\""},
                    "LevelObstacles.obstacles[0].objectType: expected Ice, Rock or Box, got Candy"},
        BadObstacle{{"/LevelObstacles/obstacles/0/size", "1"},
                    "LevelObstacles.obstacles[0].size: unknown field (expected one of objectType, "
                    "position, rotation, triggerRadius, motion, centerOfMass, ignores)"},
        BadObstacle{{"/LevelObstacles/obstacles/0/triggerRadius", "0.9"},
                    "LevelObstacles.obstacles[0].triggerRadius: expected a size above 0.92 (the "
                    "Ice's own), at most 10, got 0.9"},
        BadObstacle{{"/LevelObstacles/obstacles/0/triggerRadius", "3e38"},
                    "LevelObstacles.obstacles[0].triggerRadius: expected a size above 0.92 (the "
                    "Ice's own), at most 10, got 3e+38"},
        BadObstacle{{"/LevelObstacles/obstacles/0/rotation", "1e30"},
                    "LevelObstacles.obstacles[0].rotation: expected degrees from -360 to 360, got "
                    "1e+30"},
        BadObstacle{{"/LevelObstacles/obstacles/0/position", "[-1e30, -4.3]"},
                    "LevelObstacles.obstacles[0].position[0]: expected a coordinate from -10 to "
                    "10, got -1e+30"},
        BadObstacle{{"/LevelObstacles/obstacles/0/position", "[-2, -4.3]"},
                    "LevelObstacles.obstacles[0].position: expected an obstacle inside the "
                    "container, under the red line, got one 0.26 past the left wall"},
        BadObstacle{{"/LevelObstacles/obstacles/0/position", "[-1.5, -4.5]"},
                    "LevelObstacles.obstacles[0].position: expected an obstacle inside the "
                    "container, under the red line, got one 0.13 past the floor"},
        BadObstacle{{"/LevelObstacles/obstacles/0/position", "[-1.5, 2.333]"},
                    "LevelObstacles.obstacles[0].position: expected an obstacle inside the "
                    "container, under the red line, got one 0.21 past the red line"},
        BadObstacle{{"/LevelObstacles/obstacles/0/position", "[-0.2, -4.3]"},
                    "LevelObstacles.obstacles[1].position: expected an obstacle clear of the "
                    "others, got one overlapping LevelObstacles.obstacles[0]"},
        BadObstacle{{"/LevelObstacles/obstacles/2/motion/kind", "\"Spin\""},
                    "LevelObstacles.obstacles[2].motion.kind: expected Circle or Pendulum, got "
                    "\"Spin\""},
        BadObstacle{{"/LevelObstacles/obstacles/2/motion/radius", "0"},
                    "LevelObstacles.obstacles[2].motion.radius: expected a radius above 0, at most "
                    "10, got 0"},
        BadObstacle{{"/LevelObstacles/obstacles/2/motion/center", "[0, 3e38]"},
                    "LevelObstacles.obstacles[2].motion.center[1]: expected a coordinate from -10 "
                    "to 10, got 3e+38"},
        BadObstacle{{"/LevelObstacles/obstacles/2/motion/angularSpeed", "0"},
                    "LevelObstacles.obstacles[2].motion.angularSpeed: expected radians a second "
                    "other than 0, from -6 to 6, got 0"},
        BadObstacle{{"/LevelObstacles/obstacles/2/motion/angularSpeed", "9"},
                    "LevelObstacles.obstacles[2].motion.angularSpeed: expected radians a second "
                    "other than 0, from -6 to 6, got 9"},
        BadObstacle{{"/LevelObstacles/obstacles/2/motion/radius", "1.5"},
                    "LevelObstacles.obstacles[2].motion.radius: expected an obstacle inside the "
                    "container, under the red line all the way round, got one 0.6 past the left "
                    "wall"},
        BadObstacle{{"/LevelObstacles/obstacles/2/motion/pivot", "[0, 0]"},
                    "LevelObstacles.obstacles[2].motion.pivot: unknown field (expected one of "
                    "kind, center, radius, angularSpeed)"},
        BadObstacle{{"/LevelObstacles/obstacles/2/position", "[0, -1.5]"},
                    "LevelObstacles.obstacles[2].position: expected no position on a circling "
                    "obstacle (it starts at motion.center + (motion.radius, 0)), got a position"},
        BadObstacle{{"/LevelObstacles/obstacles/2/motion/center", "[-0.8, -3.2]"},
                    "LevelObstacles.obstacles[2].motion: expected an obstacle clear of the others "
                    "all the way round, got one overlapping LevelObstacles.obstacles[0]"},
        BadObstacle{{"/LevelObstacles/obstacles/3",
                     R"({"objectType": "Ice", "motion": {"kind": "Circle", "center": [0.8, -1.5],
                                                          "radius": 0.5, "angularSpeed": 1}})"},
                    "LevelObstacles.obstacles[3].motion: expected an obstacle clear of the others "
                    "all the way round, got one overlapping LevelObstacles.obstacles[2]"},
        BadObstacle{{"/LevelObstacles/obstacles/3/motion/pivot", "[1.7, 0.4]"},
                    "LevelObstacles.obstacles[3].motion.pivot: expected a pivot off the obstacle, "
                    "got one on the Box"},
        BadObstacle{{"/LevelObstacles/obstacles/3/motion/pivot", "[1.6, 5]"},
                    "LevelObstacles.obstacles[3].motion.pivot: expected a pivot the obstacle "
                    "hangs from inside the container, got a pivot 0.65 past the top"},
        BadObstacle{{"/LevelObstacles/obstacles/3/motion/pivot", "[1.6, -2.2]"},
                    "LevelObstacles.obstacles[3].motion.pivot: expected a pivot the obstacle "
                    "hangs from inside the container, got an obstacle hanging 0.27 past the "
                    "floor"},
        BadObstacle{{"/LevelObstacles/obstacles/3/centerOfMass", "[0.5, 0]"},
                    "LevelObstacles.obstacles[3].centerOfMass: expected a point within the Box "
                    "(0.37 by 0.37 either way), got [0.5, 0]"},
        BadObstacle{{"/LevelObstacles/obstacles/0/centerOfMass", "[0, 0]"},
                    "LevelObstacles.obstacles[0].centerOfMass: expected no centre of mass on an "
                    "obstacle that does not swing, got one"},
        BadObstacle{{"/LevelObstacles/obstacles/3/ignores", "[\"Floor\"]"},
                    "LevelObstacles.obstacles[3].ignores[0]: expected \"Walls\" or the index of "
                    "another obstacle, each once, got \"Floor\""},
        BadObstacle{{"/LevelObstacles/obstacles/3/ignores", R"([[[1]], "Walls"])"},
                    "LevelObstacles.obstacles[3].ignores[0]: expected \"Walls\" or the index of "
                    "another obstacle, each once, got an array"},
        BadObstacle{{"/LevelObstacles/obstacles/3/ignores", "[\"Walls\", \"Walls\"]"},
                    "LevelObstacles.obstacles[3].ignores[1]: expected \"Walls\" or the index of "
                    "another obstacle, each once, got \"Walls\""},
        BadObstacle{{"/LevelObstacles/obstacles/3/ignores", "[4]"},
                    "LevelObstacles.obstacles[3].ignores[0]: expected the index of another "
                    "obstacle, each once (0 to 3, not 3), got 4"},
        BadObstacle{{"/LevelObstacles/obstacles/3/ignores", "[3]"},
                    "LevelObstacles.obstacles[3].ignores[0]: expected the index of another "
                    "obstacle, each once (0 to 3, not 3), got 3"},
        // Not read as 1, which would pass.
        BadObstacle{{"/LevelObstacles/obstacles/3/ignores", "[4294967297]"},
                    "LevelObstacles.obstacles[3].ignores[0]: expected \"Walls\" or the index of "
                    "another obstacle, each once, got 4294967297"},
        BadObstacle{{"/LevelObstacles/obstacles/3/ignores", "[1, 1]"},
                    "LevelObstacles.obstacles[3].ignores[1]: expected the index of another "
                    "obstacle, each once (0 to 3, not 3), got 1"}));

}  // namespace
}  // namespace game
