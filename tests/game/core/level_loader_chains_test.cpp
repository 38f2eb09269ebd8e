// The chained goals of a level's layout as the loader reads and checks them.
#include "game/core/level_loader.h"
#include "tests/game/core/content_test_support.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using content_test::Apply;
using content_test::Edit;

// Two chains, the second waiting for the first; an egg template and a rock for their goals.
constexpr const char* kChainedLevel = R"({
  "levelData": {
    "goals": [{"colorType": "Red", "objectType": "Default", "count": 6}],
    "LevelPrefabs": [
      {"LayerCount": 2, "OuterMostLayerOrder": 3, "ObjectShape": "Circle", "InsideObjectType": "Egg",
       "InsideObjectShape": "None", "ObstacleType": "None", "Possibility": 1}
    ],
    "objects": [{"colorType": "Red"}, {"colorType": "Blue"}]
  },
  "LevelObstacles": {
    "obstacles": [{"objectType": "Rock", "position": [0, -4]}],
    "chains": [
      {"goal": {"colorType": "Blue", "objectType": "Default", "count": 5},
       "from": [-2.1, 0.5], "to": [2.1, 0.5], "chainCount": 22},
      {"goal": {"colorType": "None", "objectType": "Egg", "count": 2},
       "from": [-2, -2], "to": [0, -2.5], "chainCount": 12, "waitsFor": 0,
       "chainGoalPossibility": 60}
    ]
  }
})";

// Holds the piece templates that ParseLevel needs as input. BadChainTest derives from this
// fixture, so both suites get them through the same loading step.
class ChainLoaderTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the first test of a suite, so the file is not read again for
  // each row. The suite of the derived fixture makes its own call.
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(LoadPieceTemplates(content_test::ContentDir() / "pieces.json", _pieces, error))
        << error;
  }
  // Static because SetUpTestSuite runs without a test object, and because GoogleTest builds a new
  // fixture object for each test.
  static PieceTemplates _pieces;
};
// A static member that is not inline needs this one definition outside the class, or the link
// fails.
PieceTemplates ChainLoaderTest::_pieces;

// Parses the base text unedited. The refusal rows edit the same text, so if this test fails, those
// rows no longer isolate the fault they add.
TEST_F(ChainLoaderTest, ChainsLoadWithTheirGoalsEndsAndWaitingOrder) {
  Level level;
  std::string error;
  ASSERT_TRUE(ParseLevel(kChainedLevel, "level.json", _pieces, level, error)) << error;
  const std::vector<LayoutChain>& chains = level.LevelObstacles.chains;
  // ASSERT ends the test when the size is wrong, so the indexing below cannot run past the end of
  // the list.
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(chains[0].goal.colorType, ColorType::Blue);
  EXPECT_EQ(chains[0].goal.count, 5);
  // The comparison is exact, so the number read from the text must round to the same float as the
  // literal. The parentheses protect the comma inside the braces from the macro.
  EXPECT_EQ(chains[0].from, (engine::Vector2{-2.1f, 0.5f}));
  EXPECT_EQ(chains[0].to, (engine::Vector2{2.1f, 0.5f}));
  EXPECT_EQ(chains[0].chainCount, 22);
  EXPECT_EQ(chains[0].waitsFor, -1) << "absent: waits for none";
  EXPECT_EQ(chains[0].chainGoalPossibility, 30) << "absent: the default";
  EXPECT_EQ(chains[1].goal.objectType, ObjectType::Egg);
  // A position in the chains list, counted from 0: this chain waits for the Blue one above.
  EXPECT_EQ(chains[1].waitsFor, 0);
  EXPECT_EQ(chains[1].chainGoalPossibility, 60);
}

// One refusal case: a single change to the good text and the error it must cause.
struct BadChain {
  // A JSON pointer and the JSON text to put there. A null pointer instead of text takes the field
  // out, as the row that ends in a missing field does.
  Edit edit;
  const char* error;  // the whole line after "level.json: "
};

// WithParamInterface adds the row parameter to a fixture that already derives from Test, which
// keeps the loaded templates within reach.
class BadChainTest : public ChainLoaderTest, public ::testing::WithParamInterface<BadChain> {};

TEST_P(BadChainTest, IsRefusedByField) {
  Level level;
  std::string error;
  // The edit is applied to the unedited base text for each row, so no row depends on another.
  EXPECT_FALSE(
      ParseLevel(Apply(kChainedLevel, GetParam().edit), "level.json", _pieces, level, error));
  // The complete line is compared, so a row also fixes which rule is reported and which field is
  // blamed.
  EXPECT_EQ(error, std::string("level.json: ") + GetParam().error);
}

// Chain 0 spans 4.2 from end to end and needs 20 pieces or more, so 22 loads and 12 is refused.
// From [-2.2, -4.8] to [2.2, 4.3] is about 10.1, over the 8.8 of the longest chain. Chain 1
// already waits for chain 0, so giving chain 0 a waitsFor of 1 closes the loop 0 -> 1 -> 0. The
// layout has one Rock, so a goal of 2 asks too much. GoogleTest numbers the tests by row, so a row
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadChainTest,
    ::testing::Values(
        BadChain{{"/LevelObstacles/chains/0/goal/colorType", "\"Green\""},
                 "LevelObstacles.chains[0].goal.colorType: expected a colour listed in "
                 "levelData.objects, got Green"},
        BadChain{{"/LevelObstacles/chains/1/goal/objectType", "\"Candy\""},
                 "LevelObstacles.chains[1].goal.objectType: expected a levelData.LevelPrefabs "
                 "template carrying Candy, got none"},
        BadChain{{"/LevelObstacles/chains/1/goal",
                  R"({"colorType": "None", "objectType": "Rock", "count": 2})"},
                 "LevelObstacles.chains[1].goal.count: expected at most 1 (the Rock obstacles "
                 "of LevelObstacles), got 2"},
        BadChain{{"/LevelObstacles/chains/0/goal/count", "0"},
                 "LevelObstacles.chains[0].goal.count: expected a count above 0, got 0"},
        BadChain{{"/LevelObstacles/chains/0/goal/count", "100"},
                 "LevelObstacles.chains[0].goal.count: expected at most 99, got 100"},
        BadChain{{"/LevelObstacles/chains/0/chainCount", "3"},
                 "LevelObstacles.chains[0].chainCount: expected 4 to 40 chain pieces (both ends "
                 "included), got 3"},
        BadChain{{"/LevelObstacles/chains/0/chainCount", "41"},
                 "LevelObstacles.chains[0].chainCount: expected 4 to 40 chain pieces (both ends "
                 "included), got 41"},
        BadChain{{"/LevelObstacles/chains/0/chainCount", "12"},
                 "LevelObstacles.chains[0].chainCount: expected 20 or more to reach from "
                 "[-2.1, 0.5] to [2.1, 0.5], got 12"},
        BadChain{{"/LevelObstacles/chains/0/from", "[-2.5, 0.5]"},
                 "LevelObstacles.chains[0].from: expected a point inside the container (x -2.2 "
                 "to 2.2, y -4.8 to 4.35), got [-2.5, 0.5]"},
        BadChain{{"/LevelObstacles/chains/1/to", "[0, -5]"},
                 "LevelObstacles.chains[1].to: expected a point inside the container (x -2.2 "
                 "to 2.2, y -4.8 to 4.35), got [0, -5]"},
        BadChain{{"/LevelObstacles/chains/1",
                  R"({"goal": {"colorType": "Red", "objectType": "Default", "count": 2},
                      "from": [-2.2, -4.8], "to": [2.2, 4.3], "chainCount": 40})"},
                 "LevelObstacles.chains[1].to: expected a point at most 8.8 from [-2.2, -4.8] "
                 "(the longest chain), got [2.2, 4.3]"},
        BadChain{{"/LevelObstacles/chains/1/to", nullptr},
                 "LevelObstacles.chains[1].to: missing field"},
        BadChain{{"/LevelObstacles/chains/1/chainGoalPossibility", "101"},
                 "LevelObstacles.chains[1].chainGoalPossibility: expected a percentage of 0 to "
                 "100, got 101"},
        BadChain{{"/LevelObstacles/chains/1/waitsFor", "1"},
                 "LevelObstacles.chains[1].waitsFor: expected another chain's position, got 1 "
                 "(itself)"},
        BadChain{{"/LevelObstacles/chains/1/waitsFor", "2"},
                 "LevelObstacles.chains[1].waitsFor: expected 0 to 1 (a chain of "
                 "LevelObstacles.chains), got 2"},
        BadChain{{"/LevelObstacles/chains/0/waitsFor", "1"},
                 "LevelObstacles.chains[0].waitsFor: expected no loop of waiting chains, got "
                 "0 -> 1 -> 0"},
        BadChain{{"/LevelObstacles/chains/0/lock", "true"},
                 "LevelObstacles.chains[0].lock: unknown field (expected one of goal, from, to, "
                 "chainCount, waitsFor, chainGoalPossibility)"}));

}  // namespace
}  // namespace game
