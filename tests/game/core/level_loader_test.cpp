/*
 * Checks how the JSON text of a level becomes a Level: a good text fills its fields, and a faulty
 * one gives an error that names the file and, where there is one, the path of the field. Two base
 * texts, a broad one and one with chains, are first parsed unedited. The parameterised suites then
 * make a small edit to one of them and compare the complete error line. Piece templates loaded
 * once per suite go into each parse, as layers and gaps are checked against them. The last tests
 * probe list lengths and input that cannot be read.
 */
#include "game/core/level_loader.h"

#include "tests/game/core/content_test_support.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using content_test::Apply;
using content_test::Edit;

// A level using every kind of field once.
constexpr const char* kGoodLevel = R"({
  "levelData": {
    "goals": [
      {"colorType": "Red", "objectType": "Default", "count": 6},
      {"colorType": "None", "objectType": "Egg", "count": 2},
      {"colorType": "None", "objectType": "Rock", "count": 1}
    ],
    "LevelPrefabs": [
      {"LayerCount": 2, "OuterMostLayerOrder": 3, "ObjectShape": "Circle", "InsideObjectType": "Egg",
       "InsideObjectShape": "None", "ObstacleType": "Wood2", "Possibility": 1.5},
      {"LayerCount": 2, "OuterMostLayerOrder": 2, "ObjectShape": "Square",
       "InsideObjectType": "Default", "InsideObjectShape": "Circle", "ObstacleType": "None",
       "Possibility": 1}
    ],
    "objects": [{"colorType": "Red", "Probability": 40}, {"colorType": "Blue", "RandomWeight": 5}],
    "moveCountThreshold": 50,
    "ColorCheckTopPercentage": 10,
    "Order": 7
  },
  "FirstObject": {"LayerCount": 2, "OuterMostLayerOrder": 2, "ObjectShape": "Circle",
                  "InsideObjectType": "Default", "InsideObjectShape": "Square",
                  "ObstacleType": "Wood1"},
  "FirstObjectLayerColors": ["Blue", "Red", "Blue"],
  "LevelObstacles": {
    "pieces": [{"position": [1, 2], "rotation": 90,
                "piece": {"LayerCount": 1, "OuterMostLayerOrder": 1, "ObjectShape": "Triangle",
                          "InsideObjectType": "None", "InsideObjectShape": "None",
                          "ObstacleType": "None"},
                "layerColors": ["Pink"]}],
    "obstacles": [{"objectType": "Rock", "position": [0, -1]},
                  {"objectType": "Ice", "position": [1, -1], "triggerRadius": 2}]
  }
})";

// Shares one set of piece templates among the tests of a suite. ParseLevel relies on them to know,
// for example, that Square has layer templates 1 to 4 and how large the hole of Triangle_1 is.
// BadLevelTest and BadChainTest derive from this fixture to get the same loading step.
class LevelLoaderTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the first test of a suite. A derived fixture forms a suite
  // of its own, so the call is made for it too and fills the same static member.
  static void SetUpTestSuite() {
    std::string error;
    // Distances in the error lines below, such as a gap of -0.040, depend on the sizes in this
    // pieces.json, so a change to that file can break rows here.
    ASSERT_TRUE(LoadPieceTemplates(content_test::ContentDir() / "pieces.json", _pieces, error))
        << error;
  }
  // Static because SetUpTestSuite has no test object to store it in, and because each test gets a
  // new fixture object.
  static PieceTemplates _pieces;
};
// The one definition that a static member without inline needs; the class only declares it.
PieceTemplates LevelLoaderTest::_pieces;

// Parses the base text unedited. BadLevelTest edits the same text, so if this test fails, a
// refusal there may come from the base and not from the row's edit.
TEST_F(LevelLoaderTest, GoodLevelLoadsEveryField) {
  Level level;
  std::string error;
  ASSERT_TRUE(ParseLevel(kGoodLevel, "level.json", _pieces, level, error)) << error;

  const LevelData& d = level.levelData;
  // ASSERT ends the test when the size is wrong, so the indexing below cannot run past the end.
  // The same guard stands before the other lists.
  ASSERT_EQ(d.goals.size(), 3u);
  EXPECT_EQ(d.goals[0].colorType, ColorType::Red);
  // Only Default goals have a colour. The Egg and Rock goals therefore say None in the text, and
  // naming a colour there is refused.
  EXPECT_EQ(d.goals[1].objectType, ObjectType::Egg);
  // The layout holds a single Rock, so 1 is also the most this goal may ask for; 2 is refused
  // below.
  EXPECT_EQ(d.goals[2].count, 1);
  ASSERT_EQ(d.LevelPrefabs.size(), 2u);
  const PrefabsData& first = d.LevelPrefabs[0];
  EXPECT_EQ(first.LayerCount, 2);
  // LayerCount runs from 1 to this order: 2 layers are fine under an order of 3, while 0 and 4 are
  // refused below.
  EXPECT_EQ(first.OuterMostLayerOrder, 3);
  EXPECT_EQ(first.ObjectShape, ObjectShape::Circle);
  EXPECT_EQ(first.InsideObjectType, ObjectType::Egg);
  EXPECT_EQ(first.ObstacleType, ObstacleType::Wood2);
  EXPECT_FLOAT_EQ(first.Possibility, 1.5f);
  // A shape goes with an inside type of Default and is required there. The Egg template before
  // this one has to say None instead.
  EXPECT_EQ(d.LevelPrefabs[1].InsideObjectShape, ObjectShape::Circle);
  ASSERT_EQ(d.objects.size(), 2u);
  EXPECT_FLOAT_EQ(d.objects[0].Probability, 40);
  EXPECT_EQ(d.objects[0].RandomWeight, 2);  // absent: the default
  // 30 is the default, as the Blue entry gives only a RandomWeight. The Red entry gives only a
  // Probability, so the two entries between them show both defaults.
  EXPECT_FLOAT_EQ(d.objects[1].Probability, 30);
  EXPECT_EQ(d.objects[1].RandomWeight, 5);
  EXPECT_EQ(d.moveCountThreshold, 50);
  EXPECT_EQ(d.ColorCheckTopPercentage, 10);
  // The text does not set this field, so 3 is its default.
  EXPECT_EQ(d.ColorCheckFirstTopNo, 3);
  EXPECT_EQ(d.Order, 7);

  EXPECT_EQ(level.FirstObject.InsideObjectShape, ObjectShape::Square);
  EXPECT_EQ(level.FirstObject.ObstacleType, ObstacleType::Wood1);
  // FirstObject has two layers and a Square inside, hence three colours. A list of one is refused
  // below with a message that accepts 2 or 3 for this piece.
  EXPECT_EQ(level.FirstObjectLayerColors,
            (std::vector<ColorType>{ColorType::Blue, ColorType::Red, ColorType::Blue}));

  ASSERT_EQ(level.LevelObstacles.pieces.size(), 1u);
  const LayoutPiece& placed = level.LevelObstacles.pieces[0];
  EXPECT_EQ(placed.position, (engine::Vector2{1, 2}));
  EXPECT_EQ(placed.rotation, 90);
  EXPECT_EQ(placed.piece.ObjectShape, ObjectShape::Triangle);
  // One layer and nothing inside, so exactly one colour. Pink is not among levelData.objects,
  // which shows that the colours of placed pieces are not held to that list, while goal colours
  // are.
  EXPECT_EQ(placed.layerColors, std::vector<ColorType>{ColorType::Pink});
  ASSERT_EQ(level.LevelObstacles.obstacles.size(), 2u);
  // Tells a radius left out of the text from one written there: the Rock gives none, and the Ice
  // gives 2.
  EXPECT_TRUE(level.LevelObstacles.obstacles[0].isDefaultRadius);
  EXPECT_FALSE(level.LevelObstacles.obstacles[1].isDefaultRadius);
  EXPECT_EQ(level.LevelObstacles.obstacles[1].triggerRadius, 2);
}

// A null FirstObject and a missing one must mean the same, so both go through the same steps. The
// other edits keep the rest of the level consistent, as the loader also checks fields against each
// other.
TEST_F(LevelLoaderTest, NoFirstObjectAndEmptyLayoutAreValid) {
  // The string "null" writes a JSON null at the path, whereas a null pointer takes the field out
  // of the text.
  for (const Edit& edit : {Edit{"/FirstObject", "null"}, Edit{"/FirstObject", nullptr}}) {
    std::string text = Apply(kGoodLevel, edit);
    // Colours without a FirstObject are refused, so the three in the base text have to go as well.
    text = Apply(text, {"/FirstObjectLayerColors", "[]"});
    // An object without fields is a valid layout. Both obstacles and the placed piece go with it.
    // The Egg goal still has a source, as the first template carries an Egg.
    text = Apply(text, {"/LevelObstacles", "{}"});
    text = Apply(text, {"/levelData/goals/2", nullptr});  // the rock goal needs its rock
    Level level;
    std::string error;
    ASSERT_TRUE(ParseLevel(text, "level.json", _pieces, level, error)) << error;
    // ObjectShape None is what a level without a first object holds.
    EXPECT_EQ(level.FirstObject.ObjectShape, ObjectShape::None);
    EXPECT_TRUE(level.LevelObstacles.obstacles.empty());
  }
}

// One refusal case: what to change in a good text and the error this must cause. The chain suite
// further down uses the same type for its rows.
struct BadLevel {
  Edit edit;
  const char* error;  // the whole line after "level.json: "
  // Its pointer is null when a row leaves it out. The egg-count row needs it: once the template's
  // Egg is gone, the placed piece must carry one, or the error would be that nothing carries an
  // Egg instead of 2 being asked where 1 exists.
  Edit also = {};     // a second edit, where one cannot show the fault
};

// WithParamInterface is how GoogleTest adds row parameters to a fixture that already derives from
// Test, here the one that loads the templates.
class BadLevelTest : public LevelLoaderTest, public ::testing::WithParamInterface<BadLevel> {};

// Marks the caller's level before the parse and looks for the marks afterwards, so a loader that
// wrote its result piece by piece would be caught as well as one that reported the wrong field.
TEST_P(BadLevelTest, IsRefusedByFieldAndLeavesTheLevelAlone) {
  Level level;
  // The text says 7, so finding 99 at the end means that the parsed value was not copied out.
  level.levelData.Order = 99;
  level.FirstObjectLayerColors = {ColorType::Yellow};
  std::string error;
  // Each row starts again from the untouched base text, so no row depends on another.
  std::string text = Apply(kGoodLevel, GetParam().edit);
  // Works on the result of the first edit, so its path must fit the text as already changed.
  if (GetParam().also.pointer) text = Apply(text, GetParam().also);
  EXPECT_FALSE(ParseLevel(text, "level.json", _pieces, level, error));
  // An exact match also fixes which fault is reported when an edit causes two. Turning the first
  // obstacle into an Egg takes away the Rock that the third goal needs, yet the obstacle's own
  // type must be the one named.
  EXPECT_EQ(error, std::string("level.json: ") + GetParam().error);
  EXPECT_EQ(level.levelData.Order, 99);
  EXPECT_EQ(level.FirstObjectLayerColors, std::vector<ColorType>{ColorType::Yellow});
  // The base text has three goals and this level started with none, so an empty list shows that
  // nothing was filled in before the fault was found.
  EXPECT_TRUE(level.levelData.goals.empty());
}

// Turned 90 degrees, the placed Triangle is 0.062 into the right wall at x 2.1 and so clears it by
// 0.038 at x 2.0; upright, by the second edit, it is 0.081 into it there. Template 1 as a Triangle
// has 2 layers under order 2, so its innermost is order 1, whose hole is too small for the inside
// circle. A second Red Default goal is a duplicate even with a count of 3 against 6: the count
// does not set goals apart. For a clash of two placed pieces, the later one is blamed.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadLevelTest,
    ::testing::Values(
        BadLevel{{"/levelData/LevelPrefabs/0/LayerCount", "4"},
                 "levelData.LevelPrefabs[0].LayerCount: expected 1 to "
                 "OuterMostLayerOrder (3), "
                 "got 4"},
        BadLevel{{"/levelData/LevelPrefabs/0/LayerCount", "0"},
                 "levelData.LevelPrefabs[0].LayerCount: expected 1 to "
                 "OuterMostLayerOrder (3), "
                 "got 0"},
        BadLevel{{"/levelData/LevelPrefabs/0/LayerCount", "2.5"},
                 "levelData.LevelPrefabs[0].LayerCount: expected an integer, "
                 "got 2.5"},
        BadLevel{{"/levelData/LevelPrefabs/1/OuterMostLayerOrder", "5"},
                 "levelData.LevelPrefabs[1].OuterMostLayerOrder: expected 1 to "
                 "4 (the Square "
                 "layer templates), got 5"},
        BadLevel{{"/levelData/LevelPrefabs/0/ObjectShape", "\"Hexagon\""},
                 "levelData.LevelPrefabs[0].ObjectShape: expected one of None, "
                 "Circle, Square, "
                 "Triangle, got \"Hexagon\""},
        BadLevel{{"/levelData/LevelPrefabs/0/ObjectShape", "\"None\""},
                 "levelData.LevelPrefabs[0].ObjectShape: expected Circle, "
                 "Square or Triangle, "
                 "got None"},
        BadLevel{{"/levelData/LevelPrefabs/0/ObstacleType", "\"Wood3\""},
                 "levelData.LevelPrefabs[0].ObstacleType: expected one of "
                 "None, Wood1, Wood2, "
                 "got \"Wood3\""},
        BadLevel{{"/levelData/LevelPrefabs/0/InsideObjectType", "\"Rainbow\""},
                 "levelData.LevelPrefabs[0].InsideObjectType: expected one of "
                 "None, Default, "
                 "Egg, Candy, got Rainbow"},
        BadLevel{{"/levelData/LevelPrefabs/1/InsideObjectShape", "\"None\""},
                 "levelData.LevelPrefabs[1].InsideObjectShape: expected "
                 "Circle, Square or "
                 "Triangle for a Default inside object, got None"},
        BadLevel{{"/levelData/LevelPrefabs/0/InsideObjectShape", "\"Circle\""},
                 "levelData.LevelPrefabs[0].InsideObjectShape: expected None unless "
                 "InsideObjectType is Default, got Circle"},
        BadLevel{{"/levelData/LevelPrefabs/0/Possibility", "0"},
                 "levelData.LevelPrefabs[0].Possibility: expected a weight above 0, at most 100, "
                 "got 0"},
        BadLevel{{"/levelData/LevelPrefabs/0/Possibility", nullptr},
                 "levelData.LevelPrefabs[0].Possibility: missing field"},
        BadLevel{{"/levelData/LevelPrefabs/0/LayrCount", "2"},
                 "levelData.LevelPrefabs[0].LayrCount: unknown field (expected one "
                 "of "
                 "LayerCount, OuterMostLayerOrder, ObjectShape, InsideObjectType, "
                 "InsideObjectShape, ObstacleType, Possibility)"},
        // A big inside circle does not fit the smallest triangle's hole.
        BadLevel{{"/levelData/LevelPrefabs/1/ObjectShape", "\"Triangle\""},
                 "levelData.LevelPrefabs[1].InsideObjectShape: expected an "
                 "inside object that "
                 "fits the hole of Triangle_1, got a gap of -0.040"},
        BadLevel{{"/levelData/LevelPrefabs", "[]"},
                 "levelData.LevelPrefabs: expected 1 to 50 piece templates, got 0"},
        BadLevel{{"/levelData/goals", "[]"}, "levelData.goals: expected 1 to 6 goals, got 0"},
        BadLevel{{"/levelData/goals/0/count", "0"},
                 "levelData.goals[0].count: expected a count from 1 to 999, got 0"},
        BadLevel{{"/levelData/goals/0/count", "2147483647"},
                 "levelData.goals[0].count: expected a count from 1 to 999, got 2147483647"},
        // Not read as -1 and refused for that.
        BadLevel{{"/levelData/goals/0/count", "18446744073709551615"},
                 "levelData.goals[0].count: expected a count from 1 to 999, got "
                 "18446744073709551615"},
        BadLevel{{"/levelData/moveCountThreshold", "2147483647"},
                 "levelData.moveCountThreshold: expected a percentage from 0 to 4000, got "
                 "2147483647"},
        BadLevel{{"/levelData/moveCount", "-1"},
                 "levelData.moveCount: expected a move count from 0 to 999, got -1"},
        BadLevel{{"/levelData/ColorCheckFirstTopNo", "101"},
                 "levelData.ColorCheckFirstTopNo: expected a piece count from 0 to 100, got 101"},
        BadLevel{{"/levelData/objects/1/RandomWeight", "1000"},
                 "levelData.objects[1].RandomWeight: expected a weight from 0 to 100, got 1000"},
        BadLevel{{"/levelData/LevelPrefabs/0/Possibility", "3e38"},
                 "levelData.LevelPrefabs[0].Possibility: expected a weight above 0, at most 100, "
                 "got 3e+38"},
        // So small a weight is 0 as a float.
        BadLevel{{"/levelData/LevelPrefabs/0/Possibility", "1e-50"},
                 "levelData.LevelPrefabs[0].Possibility: expected a weight above 0, at most 100, "
                 "got 1e-50"},
        BadLevel{{"/LevelObstacles/pieces/0/rotation", "-400"},
                 "LevelObstacles.pieces[0].rotation: expected degrees from -360 to 360, got -400"},
        BadLevel{{"/LevelObstacles/pieces/0/position", "[1, 3e38]"},
                 "LevelObstacles.pieces[0].position[1]: expected a coordinate from -10 to 10, got "
                 "3e+38"},
        BadLevel{{"/levelData/goals/0/colorType", "\"None\""},
                 "levelData.goals[0].colorType: expected a colour for a "
                 "Default goal, got None"},
        BadLevel{{"/levelData/goals/1/colorType", "\"Red\""},
                 "levelData.goals[1].colorType: expected None (only Default "
                 "goals have a colour), "
                 "got Red"},
        BadLevel{{"/levelData/goals/1/objectType", "\"Plane\""},
                 "levelData.goals[1].objectType: expected one of Default, "
                 "Rainbow, Egg, Candy, "
                 "Ice, Rock, Box, got Plane"},
        BadLevel{{"/levelData/goals/1",
                  R"({"colorType": "Red", "objectType": "Default",
                                            "count": 3})"},
                 "levelData.goals[1]: expected a goal unlike the others, got "
                 "the same goal as "
                 "levelData.goals[0]"},
        BadLevel{{"/levelData/goals/0/colorType", "\"Green\""},
                 "levelData.goals[0].colorType: expected a colour listed in "
                 "levelData.objects, "
                 "got Green"},
        BadLevel{{"/levelData/LevelPrefabs/0/InsideObjectType", "\"Candy\""},
                 "levelData.goals[1].objectType: expected a levelData.LevelPrefabs template or "
                 "a LevelObstacles.pieces piece carrying Egg, got none"},
        // An egg placed in the layout is one egg to collect.
        BadLevel{{"/levelData/LevelPrefabs/0/InsideObjectType", "\"None\""},
                 "levelData.goals[1].count: expected at most 1 (the Egg pieces of the spawn plan "
                 "and of LevelObstacles.pieces), got 2",
                 {"/LevelObstacles/pieces/0/piece/InsideObjectType", "\"Egg\""}},
        BadLevel{{"/levelData/goals/1/objectType", "\"Candy\""},
                 "levelData.goals[1].objectType: expected a levelData.LevelPrefabs template or "
                 "a LevelObstacles.pieces piece carrying Candy, got none"},
        BadLevel{{"/levelData/goals/2/objectType", "\"Box\""},
                 "levelData.goals[2].objectType: expected a Box obstacle in "
                 "LevelObstacles.obstacles, got none"},
        BadLevel{{"/levelData/goals/2/count", "2"},
                 "levelData.goals[2].count: expected at most 1 (the Rock "
                 "obstacles of "
                 "LevelObstacles), got 2"},
        BadLevel{{"/levelData/objects/1/colorType", "\"Red\""},
                 "levelData.objects[1].colorType: expected a colour not listed "
                 "before, got Red"},
        BadLevel{{"/levelData/objects/0/colorType", "\"None\""},
                 "levelData.objects[0].colorType: expected a colour other than "
                 "None, got None"},
        BadLevel{{"/levelData/objects/0/Probability", "150"},
                 "levelData.objects[0].Probability: expected a percentage "
                 "above 0, at most 100, "
                 "got 150"},
        BadLevel{{"/levelData/ColorCheckTopPercentage", "101"},
                 "levelData.ColorCheckTopPercentage: expected a percentage from 0 to 100, got "
                 "101"},
        BadLevel{{"/levelData/Order", "-1"},
                 "levelData.Order: expected an Order from 0 to 9999, got -1"},
        BadLevel{{"/levelData/moveCountThreshold", "\"30\""},
                 "levelData.moveCountThreshold: expected an integer, got \"30\""},
        BadLevel{{"/levelData/goals", nullptr}, "levelData.goals: missing field"},
        BadLevel{{"/level", "1"},
                 "level: unknown field (expected one of levelData, "
                 "LevelObstacles, FirstObject, "
                 "FirstObjectLayerColors)"},
        BadLevel{{"/FirstObjectLayerColors", "[\"Blue\"]"},
                 "FirstObjectLayerColors: expected 2 or 3 colours (one a "
                 "layer, one for the "
                 "inside shape), got 1"},
        BadLevel{{"/FirstObjectLayerColors/1", "\"None\""},
                 "FirstObjectLayerColors[1]: expected a colour other than "
                 "None, got None"},
        BadLevel{{"/FirstObjectLayerColors", nullptr},
                 "FirstObjectLayerColors: expected the colours of "
                 "FirstObject's layers, got no "
                 "field"},
        BadLevel{{"/FirstObject", "null"},
                 "FirstObjectLayerColors: expected no colours without a "
                 "FirstObject, got 3 "
                 "colours"},
        BadLevel{{"/LevelObstacles/obstacles/0/objectType", "\"Egg\""},
                 "LevelObstacles.obstacles[0].objectType: expected Ice, Rock "
                 "or Box, got Egg"},
        BadLevel{{"/LevelObstacles/pieces/0/layerColors", "[\"Pink\", \"Red\"]"},
                 "LevelObstacles.pieces[0].layerColors: expected 1 colour (one a "
                 "layer), got 2"},
        BadLevel{{"/LevelObstacles/pieces/0/layerColors", "[]"},
                 "LevelObstacles.pieces[0].layerColors: expected 1 colour (one a layer), got 0"},
        BadLevel{{"/LevelObstacles/pieces/0/layerColors/0", "\"Teal\""},
                 "LevelObstacles.pieces[0].layerColors[0]: expected one of None, Red, Green, "
                 "Blue, Orange, Pink, Purple, Yellow, DarkBlue, got \"Teal\""},
        BadLevel{{"/LevelObstacles/pieces/0/layerColors/0", "\"None\""},
                 "LevelObstacles.pieces[0].layerColors[0]: expected a colour other than None, "
                 "got None"},
        BadLevel{{"/LevelObstacles/pieces/0/piece/OuterMostLayerOrder", "5"},
                 "LevelObstacles.pieces[0].piece.OuterMostLayerOrder: expected 1 to 4 (the "
                 "Triangle layer templates), got 5"},
        BadLevel{{"/LevelObstacles/pieces/0/piece/InsideObjectType", "\"Plane\""},
                 "LevelObstacles.pieces[0].piece.InsideObjectType: expected one of None, "
                 "Default, Egg, Candy, got Plane"},
        BadLevel{{"/LevelObstacles/pieces/0/piece/ObstacleType", "\"Wood3\""},
                 "LevelObstacles.pieces[0].piece.ObstacleType: expected one of None, Wood1, "
                 "Wood2, got \"Wood3\""},
        BadLevel{{"/LevelObstacles/pieces/0/position", nullptr},
                 "LevelObstacles.pieces[0].position: missing field"},
        BadLevel{{"/LevelObstacles/pieces/0/colour", "\"Red\""},
                 "LevelObstacles.pieces[0].colour: unknown field (expected one of position, "
                 "rotation, piece, layerColors)"},
        BadLevel{{"/LevelObstacles/pieces/0/position", "[2.1, 2]"},
                 "LevelObstacles.pieces[0].position: expected a piece clear of the container's "
                 "walls, got one 0.062 into the right wall"},
        BadLevel{{"/LevelObstacles/pieces/0/position", "[-2.1, 2]"},
                 "LevelObstacles.pieces[0].position: expected a piece clear of the container's "
                 "walls, got one 0.224 into the left wall"},
        BadLevel{{"/LevelObstacles/pieces/0/position", "[0, -4.7]"},
                 "LevelObstacles.pieces[0].position: expected a piece clear of the container's "
                 "walls, got one 0.181 into the floor"},
        BadLevel{{"/LevelObstacles/pieces/0/position", "[0, 4.3]"},
                 "LevelObstacles.pieces[0].position: expected a piece under the red line, got "
                 "one reaching 2.031 above it"},
        // Clear of the wall on its side, but not upright.
        BadLevel{{"/LevelObstacles/pieces/0/position", "[2.0, 2]"},
                 "LevelObstacles.pieces[0].position: expected a piece clear of the container's "
                 "walls, got one 0.081 into the right wall",
                 {"/LevelObstacles/pieces/0/rotation", "0"}},
        BadLevel{{"/LevelObstacles/pieces/1", R"({"position": [1.2, 2.1],
                   "piece": {"LayerCount": 1, "OuterMostLayerOrder": 2, "ObjectShape": "Circle",
                             "InsideObjectType": "None", "InsideObjectShape": "None",
                             "ObstacleType": "None"},
                   "layerColors": ["Red"]})"},
                 "LevelObstacles.pieces[1].position: expected a piece clear of the pieces placed "
                 "before it, got one 0.377 into LevelObstacles.pieces[0]"},
        // Apart, but close enough to touch: two pink rings would burst at the start.
        BadLevel{{"/LevelObstacles/pieces/1", R"({"position": [1.62, 2],
                   "piece": {"LayerCount": 1, "OuterMostLayerOrder": 2, "ObjectShape": "Circle",
                             "InsideObjectType": "None", "InsideObjectShape": "None",
                             "ObstacleType": "None"},
                   "layerColors": ["Pink"]})"},
                 "LevelObstacles.pieces[1].position: expected a piece apart from those of its "
                 "outer colour placed before it, got one touching LevelObstacles.pieces[0], both "
                 "Pink outside"},
        BadLevel{{"/LevelObstacles/walls", "[]"},
                 "LevelObstacles.walls: unknown field (expected one of pieces, "
                 "obstacles, chains)"}));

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

// Parses the chain text unedited, which is the ground that the rows of BadChainTest stand on. Of
// its two chains, the first leaves out the optional fields and the second sets them, so both the
// defaults and the given values are seen.
TEST_F(LevelLoaderTest, ChainsLoadWithTheirGoalsEndsAndWaitingOrder) {
  Level level;
  std::string error;
  ASSERT_TRUE(ParseLevel(kChainedLevel, "level.json", _pieces, level, error)) << error;
  const std::vector<LayoutChain>& chains = level.LevelObstacles.chains;
  // Needed before the indexing below, which would otherwise run past the end of a short list.
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(chains[0].goal.colorType, ColorType::Blue);
  EXPECT_EQ(chains[0].goal.count, 5);
  // Compared exactly, so the number read from the text must round to the same float as the
  // literal. The parentheses keep the comma inside the braces from splitting the macro's
  // arguments.
  EXPECT_EQ(chains[0].from, (engine::Vector2{-2.1f, 0.5f}));
  EXPECT_EQ(chains[0].to, (engine::Vector2{2.1f, 0.5f}));
  EXPECT_EQ(chains[0].chainCount, 22);
  // -1 cannot be a position in the list, so it is free to mean no chain at all.
  EXPECT_EQ(chains[0].waitsFor, -1) << "absent: waits for none";
  EXPECT_EQ(chains[0].chainGoalPossibility, 30) << "absent: the default";
  // This goal of 2 Eggs can be met because the level's one template carries an Egg. A Rock goal is
  // counted against the obstacles instead, so there the single Rock would cap it at 1.
  EXPECT_EQ(chains[1].goal.objectType, ObjectType::Egg);
  // Positions in the list count from 0, so this chain waits for the Blue one.
  EXPECT_EQ(chains[1].waitsFor, 0);
  EXPECT_EQ(chains[1].chainGoalPossibility, 60);
}

// Takes its rows as BadLevel too but starts from the chain text. The test reads only the edit and
// the error, so a second edit in also has no effect in this suite.
class BadChainTest : public LevelLoaderTest, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(BadChainTest, IsRefusedByField) {
  Level level;
  std::string error;
  // The edit always goes into a new copy of kChainedLevel, so a change to that text reaches all
  // the rows below.
  EXPECT_FALSE(
      ParseLevel(Apply(kChainedLevel, GetParam().edit), "level.json", _pieces, level, error));
  // The whole line must match, so rows where several rules could object also fix the order of the
  // checks.
  EXPECT_EQ(error, std::string("level.json: ") + GetParam().error);
}

// Chain 0 spans 4.2 and needs 20 pieces or more, so 22 loads and 12 does not. Length is capped
// too: chain 1 may have 17 at most, or its lock would hang too near the floor. With both ends at y
// -4.4 the fault is put on from, not on chainCount. The ends [-2.2, -4.8] and [2.2, 4.3] are about
// 10.1 apart, over the limit of 8.8. A waitsFor of -2 fails the fixed range of -1 to 9, while 2
// fits that range and fails because there are two chains.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadChainTest,
    ::testing::Values(
        BadLevel{{"/LevelObstacles/chains/0/goal/colorType", "\"Green\""},
                 "LevelObstacles.chains[0].goal.colorType: expected a colour listed in "
                 "levelData.objects, got Green"},
        BadLevel{{"/LevelObstacles/chains/1/goal/objectType", "\"Candy\""},
                 "LevelObstacles.chains[1].goal.objectType: expected a levelData.LevelPrefabs "
                 "template or a LevelObstacles.pieces piece carrying Candy, got none"},
        BadLevel{{"/LevelObstacles/chains/1/goal",
                  R"({"colorType": "None", "objectType": "Rock", "count": 2})"},
                 "LevelObstacles.chains[1].goal.count: expected at most 1 (the Rock obstacles "
                 "of LevelObstacles), got 2"},
        BadLevel{{"/LevelObstacles/chains/0/goal/count", "0"},
                 "LevelObstacles.chains[0].goal.count: expected a count from 1 to 99, got 0"},
        BadLevel{{"/LevelObstacles/chains/0/goal/count", "100"},
                 "LevelObstacles.chains[0].goal.count: expected a count from 1 to 99, got 100"},
        BadLevel{{"/LevelObstacles/chains/1/waitsFor", "-2"},
                 "LevelObstacles.chains[1].waitsFor: expected -1 to 9, got -2"},
        BadLevel{{"/LevelObstacles/chains/0/chainCount", "3"},
                 "LevelObstacles.chains[0].chainCount: expected 4 to 40 chain pieces (both ends "
                 "included), got 3"},
        BadLevel{{"/LevelObstacles/chains/0/chainCount", "41"},
                 "LevelObstacles.chains[0].chainCount: expected 4 to 40 chain pieces (both ends "
                 "included), got 41"},
        BadLevel{{"/LevelObstacles/chains/0/chainCount", "12"},
                 "LevelObstacles.chains[0].chainCount: expected 20 or more to reach from "
                 "[-2.1, 0.5] to [2.1, 0.5], got 12"},
        BadLevel{{"/LevelObstacles/chains/1/chainCount", "30"},
                 "LevelObstacles.chains[1].chainCount: expected at most 17 for the lock to hang "
                 "clear of the floor, got 30"},
        BadLevel{{"/LevelObstacles/chains/1",
                  R"({"goal": {"colorType": "Red", "objectType": "Default", "count": 2},
                      "from": [-1, -4.4], "to": [1, -4.4], "chainCount": 10})"},
                 "LevelObstacles.chains[1].from: expected ends high enough for the lock to hang "
                 "clear of the floor, got [-1, -4.4]"},
        BadLevel{{"/LevelObstacles/chains/0/from", "[-2.5, 0.5]"},
                 "LevelObstacles.chains[0].from: expected a point inside the container (x -2.2 "
                 "to 2.2, y -4.8 to 4.35), got [-2.5, 0.5]"},
        BadLevel{{"/LevelObstacles/chains/1/to", "[0, -5]"},
                 "LevelObstacles.chains[1].to: expected a point inside the container (x -2.2 "
                 "to 2.2, y -4.8 to 4.35), got [0, -5]"},
        BadLevel{{"/LevelObstacles/chains/1",
                  R"({"goal": {"colorType": "Red", "objectType": "Default", "count": 2},
                      "from": [-2.2, -4.8], "to": [2.2, 4.3], "chainCount": 40})"},
                 "LevelObstacles.chains[1].to: expected a point at most 8.8 from [-2.2, -4.8] "
                 "(the longest chain), got [2.2, 4.3]"},
        BadLevel{{"/LevelObstacles/chains/1/to", nullptr},
                 "LevelObstacles.chains[1].to: missing field"},
        BadLevel{{"/LevelObstacles/chains/1/chainGoalPossibility", "101"},
                 "LevelObstacles.chains[1].chainGoalPossibility: expected a percentage from 0 to "
                 "100, got 101"},
        BadLevel{{"/LevelObstacles/chains/1/waitsFor", "1"},
                 "LevelObstacles.chains[1].waitsFor: expected another chain's position, got 1 "
                 "(itself)"},
        BadLevel{{"/LevelObstacles/chains/1/waitsFor", "2"},
                 "LevelObstacles.chains[1].waitsFor: expected 0 to 1 (a chain of "
                 "LevelObstacles.chains), got 2"},
        BadLevel{{"/LevelObstacles/chains/0/waitsFor", "1"},
                 "LevelObstacles.chains[0].waitsFor: expected no loop of waiting chains, got "
                 "0 -> 1 -> 0"},
        BadLevel{{"/LevelObstacles/chains/0/lock", "true"},
                 "LevelObstacles.chains[0].lock: unknown field (expected one of goal, from, to, "
                 "chainCount, waitsFor, chainGoalPossibility)"}));

// Tests each limit from both sides: a list of exactly the largest size must load, and one entry
// more must be refused.
TEST_F(LevelLoaderTest, ListsLongerThanALevelHoldsAreRefused) {
  const struct {
    // The good text whose list is grown. The templates come from the broad level and the chains
    // from the chained one.
    const char* level;
    const char* list;  // a JSON pointer
    // The largest size that still loads, 50 or 10; the error line gives the size after it, 51 or
    // 11.
    std::size_t most;
    const char* error;
  } rows[] = {
      {kGoodLevel, "/levelData/LevelPrefabs", 50,
       "level.json: levelData.LevelPrefabs: expected 1 to 50 piece templates, got 51"},
      {kChainedLevel, "/LevelObstacles/chains", 10,
       "level.json: LevelObstacles.chains: expected at most 10 chains, got 11"},
  };
  for (const auto& row : rows) {
    // Both rows run through the same lines, so a failure message needs the path to tell which list
    // it came from.
    SCOPED_TRACE(row.list);
    // The list filled with copies of its first entry, up to the most it may hold, then one more.
    nlohmann::json json = nlohmann::json::parse(row.level);
    // A reference into json, so filling the list below changes what json.dump() writes out.
    nlohmann::json& list = json[nlohmann::json::json_pointer(row.list)];
    // A copy, taken before the list is emptied; a reference would point at an entry that is gone.
    // The first entry can be repeated: template 0 keeps the Egg goal supplied, and chain 0 waits
    // for none. A copy of chain 1, with its waitsFor of 0, would wait for itself at position 0.
    const nlohmann::json first = list[0];
    // Starts from an empty list so that entries after the first, such as the chain that waits, do
    // not stay in it.
    list = nlohmann::json::array();
    while (list.size() < row.most) list.push_back(first);
    Level level;
    std::string error;
    // Loading here also shows that equal templates and equal chains are allowed, whereas equal
    // goals are not.
    EXPECT_TRUE(ParseLevel(json.dump(), "level.json", _pieces, level, error)) << error;
    // One entry past the limit. It is the same as those just accepted, so the length is the only
    // new fault.
    list.push_back(first);
    EXPECT_FALSE(ParseLevel(json.dump(), "level.json", _pieces, level, error));
    EXPECT_EQ(error, row.error);
  }
}

// One error string serves the three calls. The exact comparisons after the second and third show
// that a failure replaces the old text instead of adding to it.
TEST_F(LevelLoaderTest, UnreadableFilesNameTheFile) {
  Level level;
  std::string error;
  EXPECT_FALSE(ParseLevel("{\"levelData\": [1, }", "level.json", _pieces, level, error));
  // With a start position of 0, rfind can match only at the beginning, so this tests the prefix.
  // What follows is the JSON library's own wording and is left open.
  EXPECT_EQ(error.rfind("level.json: invalid JSON: ", 0), 0u) << error;
  EXPECT_FALSE(
      ParseLevel("{\"levelData\": {\"moveCount\": 1e999}}", "level.json", _pieces, level, error));
  // 1e999 is too large for a double, so the JSON parser stops before moveCount's own range of 0 to
  // 999 is looked at. The number takes up columns 29 to 33, and the column reported is its last.
  EXPECT_EQ(error,
            "level.json: invalid JSON: parse error at line 1, column 33: number overflow parsing "
            "'1e999'");
  // LoadLevel is given a path instead of text. The error starts with that path, in the place where
  // ParseLevel puts the name passed to it.
  EXPECT_FALSE(LoadLevel("/nonexistent/level_99.json", _pieces, level, error));
  EXPECT_EQ(error, "/nonexistent/level_99.json: cannot read the file");
}

}  // namespace
}  // namespace game
