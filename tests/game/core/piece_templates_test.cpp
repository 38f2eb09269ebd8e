/*
 * Exercises piece geometry on hand-made numbers, then the parser that turns pieces.json into
 * layer, plate and inside-part templates. The geometry tests check the outlines built from
 * generator values, the signed gap between two outlines, and the placement of an egg or candy in a
 * hole. The parser tests share the text of the shipped file, read once per suite: one parses it
 * unchanged, the parameterised one applies a single edit and expects one exact error with the
 * caller's templates untouched. Values of the shipped file are asserted, so editing pieces.json
 * can require changes here.
 */
#include "game/core/piece_templates.h"

#include "game/core/piece_geometry.h"
#include "tests/game/core/content_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using content_test::Apply;
using content_test::Edit;
using engine::Vector2;

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(PieceGeometry, GeneratorsWriteTheirTwoPaths) {
  // Path 0 is the outer outline and path 1 the hole, each with its own edge count and radius.
  // Points start on the positive x axis and run counter-clockwise, so four edges of radius 2 step
  // by 90 degrees: (2, 0), (0, 2), (-2, 0), (0, -2). Three edges step by a third of a turn,
  // 2.0943952 radians.
  const auto circle = GeneratePaths(CircleGeneratorValues{4, 2.0f, 3, 1.0f});
  ASSERT_EQ(circle[0].size(), 4u);
  ASSERT_EQ(circle[1].size(), 3u);
  ExpectNear(circle[0][0], {2, 0});
  ExpectNear(circle[0][1], {0, 2});
  ExpectNear(circle[0][3], {0, -2});
  ExpectNear(circle[1][1], {std::cos(2.0943952f), std::sin(2.0943952f)});

  // The pairs are half extents, not full sizes: {1, 2} spans 2 by 4. Corners run counter-clockwise
  // from the top right.
  const auto square = GeneratePaths(SquareGeneratorValues{{1, 2}, {0.5f, 1}});
  ASSERT_EQ(square[0].size(), 4u);
  ExpectNear(square[0][0], {1, 2});
  ExpectNear(square[0][1], {-1, 2});
  ExpectNear(square[0][2], {-1, -2});
  ExpectNear(square[0][3], {1, -2});
  ExpectNear(square[1][2], {-0.5f, -1});

  // Three outer points come first, then three inner ones, then IsPointsSame. While the flag is
  // true, the third point of each path is the second with x negated: (1.5, -1) gives (-1.5, -1).
  TriangleGeneratorValues t{{0, 2}, {1.5f, -1}, {-9, 9}, {0, 1}, {0.7f, -0.5f}, {5, 5}, true};
  auto triangle = GeneratePaths(t);
  ExpectNear(triangle[0][2], {-1.5f, -1});  // mirrored, the authored third point ignored
  ExpectNear(triangle[1][2], {-0.7f, -0.5f});
  t.IsPointsSame = false;
  triangle = GeneratePaths(t);
  ExpectNear(triangle[0][2], {-9, 9});
}

TEST(PieceGeometry, InsetDistanceIsTheGapToTheOuterEdges) {
  const auto outer = GeneratePaths(SquareGeneratorValues{{1, 1}, {0.5f, 0.5f}});
  // Argument order matters: the points of the first outline are measured against the edges of the
  // second. Corners at 0.5 inside edges at 1 leave 0.5.
  EXPECT_NEAR(InsetDistance(outer[1], outer[0]), 0.5f, 1e-6f);
  // The result is the smallest signed gap over the points: (0.2, 0.9) is 0.1 inside the top edge,
  // (-0.5, 1.2) is 0.2 beyond it and the centre is 1 away, so the answer is -0.2.
  const std::vector<Vector2> shifted = {{0.2f, 0.9f}, {-0.5f, 1.2f}, {0, 0}};
  EXPECT_NEAR(InsetDistance(shifted, outer[0]), -0.2f,
              1e-6f);  // one point sticks out
  // Either winding of the outer outline gives the same answer.
  const std::vector<Vector2> reversed(outer[0].rbegin(), outer[0].rend());
  EXPECT_NEAR(InsetDistance(outer[1], reversed), 0.5f, 1e-6f);
}

TEST(PieceGeometry, EggsAndCandiesAreFittedToTheHoleTheySitIn) {
  // One part at y 1 with scale 0.7 serves every row, so an expected y of 1 or scale of 0.7 means
  // that value came through unchanged.
  PartTemplate part;
  part.localPosition = {0, 1};
  part.localScale = 0.7f;
  struct Row {
    ObjectType type;
    ObjectShape shape;
    int gap;
    float y, scale;
  };
  // Circle and square holes alter only the scale here; triangle holes at small gaps also lower the
  // part, to 0.75 for gap 0. The scale grows with the gap until the part's own 0.7 returns: a
  // circle egg goes 0.33, 0.5, 0.7. The last row is neither egg nor candy and stays as authored
  // even at gap 0.
  const Row rows[] = {
      {ObjectType::Egg, ObjectShape::Circle, 0, 1, 0.33f},
      {ObjectType::Egg, ObjectShape::Circle, 1, 1, 0.5f},
      {ObjectType::Egg, ObjectShape::Circle, 2, 1, 0.7f},
      {ObjectType::Egg, ObjectShape::Square, 0, 1, 0.27f},
      {ObjectType::Egg, ObjectShape::Square, 1, 1, 0.45f},
      {ObjectType::Egg, ObjectShape::Triangle, 0, 0.75f, 0.12f},
      {ObjectType::Egg, ObjectShape::Triangle, 1, 0.77f, 0.38f},
      {ObjectType::Candy, ObjectShape::Circle, 0, 1, 0.075f},
      {ObjectType::Candy, ObjectShape::Circle, 1, 1, 0.1f},
      {ObjectType::Candy, ObjectShape::Square, 0, 1, 0.065f},
      {ObjectType::Candy, ObjectShape::Square, 1, 1, 0.1f},
      {ObjectType::Candy, ObjectShape::Triangle, 0, 0.75f, 0.02f},
      {ObjectType::Candy, ObjectShape::Triangle, 1, 0.754f, 0.072f},
      {ObjectType::Candy, ObjectShape::Triangle, 3, 1, 0.7f},
      {ObjectType::Default, ObjectShape::Triangle, 0, 1, 0.7f},
  };
  for (const Row& row : rows) {
    const InsidePlacement p = PlaceInside(row.type, row.shape, row.gap, part);
    EXPECT_NEAR(p.localPosition.y, row.y, 1e-6f)
        << ToString(row.type) << ToString(row.shape) << row.gap;
    EXPECT_FLOAT_EQ(p.localScale, row.scale)
        << ToString(row.type) << ToString(row.shape) << row.gap;
  }
}

// Loads the shipped file once for the suite, not for each test. BadPiecesTest inherits
// SetUpTestSuite and the string, so its suite fills the same static again; tests must only read
// _text.
class PieceTemplatesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    _text = content_test::ReadText(content_test::ContentDir() / "pieces.json");
  }
  static std::string _text;
};
std::string PieceTemplatesTest::_text;

TEST_F(PieceTemplatesTest, ShippedFileLoadsItsValues) {
  PieceTemplates t;
  std::string error;
  ASSERT_TRUE(ParsePieceTemplates(_text, "pieces.json", t, error)) << error;
  ASSERT_EQ(t.circlePrefabs.size(), 4u);
  ASSERT_EQ(t.squarePrefabs.size(), 4u);
  ASSERT_EQ(t.trianglePrefabs.size(), 4u);
  // Names count from 1 while the vector counts from 0, so index 2 holds Circle_3.
  const LayerTemplate& big = t.circlePrefabs[2];
  EXPECT_EQ(big.name, "Circle_3");
  const auto& circle = std::get<CircleGeneratorValues>(big.collider);
  EXPECT_EQ(circle.firstNumberEdges, 24);
  EXPECT_FLOAT_EQ(circle.firstRadius, 0.55f);
  // The sprite spans the ring's diameter, 2 * 0.55 = 1.1.
  EXPECT_FLOAT_EQ(big.spriteSize.x, 1.1f);
  EXPECT_EQ(big.woodSpawnPoints.size(), 2u);
  EXPECT_TRUE(std::get<TriangleGeneratorValues>(t.trianglePrefabs[0].collider).IsPointsSame);
  EXPECT_EQ(std::get<SquareGeneratorValues>(t.squarePrefabs[1].collider).Sides1,
            (Vector2{0.375f, 0.375f}));
  EXPECT_EQ(t.circleEggPrefab.collider.kind, ColliderKind::Capsule);
  EXPECT_EQ(t.insideTrianglePrefab.collider.points.size(), 3u);
  EXPECT_EQ(t.triangleWoodPrefab[0].name, "TriangleSmallWood");
  // Comparing addresses proves that Plate hands out the stored entry itself, here the big triangle
  // at index 1, and not a copy.
  EXPECT_EQ(&t.Plate(WoodType::TriangleBigWood), &t.triangleWoodPrefab[1]);
  EXPECT_FLOAT_EQ(t.circleWoodPrefab.breakForceMultiplier, 500);

  // An egg is picked by the shape of the piece around it, so ObjectShape selects squareEggPrefab;
  // a Default inside object is picked by InsideObjectShape. With that shape None the result is
  // null, so callers have to check it.
  PrefabsData egg;
  egg.ObjectShape = ObjectShape::Square;
  egg.InsideObjectType = ObjectType::Egg;
  EXPECT_EQ(t.InsideTemplate(egg), &t.squareEggPrefab);
  egg.InsideObjectType = ObjectType::Default;
  egg.InsideObjectShape = ObjectShape::Triangle;
  EXPECT_EQ(t.InsideTemplate(egg), &t.insideTrianglePrefab);
  egg.InsideObjectShape = ObjectShape::None;
  EXPECT_EQ(t.InsideTemplate(egg), nullptr);
}

struct BadPieces {
  // A JSON pointer into pieces.json with the raw JSON to put there, so strings bring their own
  // quotes; nullptr removes the entry instead.
  Edit edit;
  const char* error;  // the whole line after "pieces.json: "
};

class BadPiecesTest : public PieceTemplatesTest, public ::testing::WithParamInterface<BadPieces> {};

TEST_P(BadPiecesTest, IsRefusedByFieldAndLeavesTheTemplatesAlone) {
  PieceTemplates t;
  // Starting from a set that already holds something shows that a refused parse writes nothing: it
  // neither replaces this entry, nor adds to it, nor fills squarePrefabs, whichever section the
  // bad value is in.
  t.circlePrefabs.emplace_back().name = "kept";
  std::string error;
  EXPECT_FALSE(ParsePieceTemplates(Apply(_text, GetParam().edit), "pieces.json", t, error));
  // The whole text is compared, so rewording a parser message, its rounding or its field list
  // means updating the rows below.
  EXPECT_EQ(error, std::string("pieces.json: ") + GetParam().error);
  ASSERT_EQ(t.circlePrefabs.size(), 1u);
  EXPECT_EQ(t.circlePrefabs[0].name, "kept");
  EXPECT_TRUE(t.squarePrefabs.empty());
}

// Beyond single ranges, rows break relations between values. A firstRadius of 0.275 with
// secondRadius 0.2 suggests a band of 0.075, but flat polygon edges cut inside the circle and the
// thinnest spot is 0.074, under the 0.080 limit. Point1 at y -0.266 puts the triangle's points on
// one line, hence area 0. A negative gap such as -0.038 means the part sticks out of its hole. An
// overlong plate is reported at the spawn point it does not fit, not at the plate. The radius 3e38
// still fits a float, though doubling it would overflow to infinity.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadPiecesTest,
    ::testing::Values(
        BadPieces{{"/circlePrefabs/0/CirclePolygonColliderGenerator/secondRadius", "0.2"},
                  "circlePrefabs[0].CirclePolygonColliderGenerator: expected a ring "
                  "band at "
                  "least 0.080 thick, got a band of 0.074 at its thinnest"},
        BadPieces{{"/circlePrefabs/2/CirclePolygonColliderGenerator/secondRadius", "0.43"},
                  "circlePrefabs[2].CirclePolygonColliderGenerator: expected a hole "
                  "with at "
                  "least 0.020 around Circle_2, got a gap of 0.011"},
        BadPieces{{"/circlePrefabs/0/CirclePolygonColliderGenerator/firstNumberEdges", "40"},
                  "circlePrefabs[0].CirclePolygonColliderGenerator.firstNumberEdges: "
                  "expected 6 "
                  "to 32, got 40"},
        BadPieces{{"/circlePrefabs/0/CirclePolygonColliderGenerator/secondRadius", "0.3"},
                  "circlePrefabs[0].CirclePolygonColliderGenerator.secondRadius: "
                  "expected less "
                  "than firstRadius (0.275), got 0.3"},
        BadPieces{{"/squarePrefabs/0/SquarePolygonColliderGenerator/Sides2", "[0.15, 0.3]"},
                  "squarePrefabs[0].SquarePolygonColliderGenerator.Sides2: "
                  "expected both values "
                  "less than Sides1's, got [0.15, 0.3]"},
        BadPieces{{"/squarePrefabs/0/CirclePolygonColliderGenerator", "{}"},
                  "squarePrefabs[0].CirclePolygonColliderGenerator: unknown "
                  "field (expected one "
                  "of name, spriteSize, pixelsPerUnit, "
                  "SquarePolygonColliderGenerator, "
                  "woodSpawnPoints)"},
        BadPieces{{"/trianglePrefabs/1/TrianglePolygonColliderGenerator/Point1", "[0, -0.266]"},
                  "trianglePrefabs[1].TrianglePolygonColliderGenerator.Point1: "
                  "expected three "
                  "points spanning a triangle, got an area of 0"},
        BadPieces{{"/squarePrefabs/3/spriteSize", "[1.0, 1.25]"},
                  "squarePrefabs[3].spriteSize: expected the outer outline's "
                  "size [1.250, 1.250] "
                  "to 10 % more, got [1, 1.25]"},
        BadPieces{{"/circlePrefabs/1/woodSpawnPoints/1", nullptr},
                  "circlePrefabs[1].woodSpawnPoints: expected 2 spawn points "
                  "(one a plate), got 1"},
        BadPieces{{"/insideCirclePrefab/name", "\"InsideSquare\""},
                  "insideCirclePrefab.name: expected a name giving the shape "
                  "Circle, got "
                  "\"InsideSquare\""},
        BadPieces{{"/insideCirclePrefab/collider/CircleCollider2D/radius", "0.2"},
                  "insideCirclePrefab: expected a part with at least 0.020 around it "
                  "in the hole "
                  "of Circle_1, got a gap of -0.038"},
        BadPieces{{"/circleEggPrefab/localScale", "1.2"},
                  "circleEggPrefab: expected a part with at least 0.020 around "
                  "it in the hole of "
                  "Circle_3, got a gap of -0.062"},
        BadPieces{{"/insideSquarePrefab/collider",
                   R"({"BoxCollider2D": {"size": [0.1, 0.1]}, "CircleCollider2D": {"radius": 1}})"},
                  "insideSquarePrefab.collider: expected exactly one collider, got "
                  "2"},
        BadPieces{{"/insideTrianglePrefab/collider/PolygonCollider2D/points",
                   "[[0, 0], [0.05, 0], [0.02, 0.01], [0.05, 0.05], [0, 0.05]]"},
                  "insideTrianglePrefab.collider.PolygonCollider2D.points: expected "
                  "3 to 8 points "
                  "of a convex outline, got 5 points not convex"},
        BadPieces{{"/circleWoodPrefab/name", "\"Plank\""},
                  "circleWoodPrefab.name: expected a name containing "
                  "CircleWood (plates take "
                  "their kind from it), got \"Plank\""},
        BadPieces{{"/circleWoodPrefab/spriteSize", "[6, 0.78]"},
                  "circlePrefabs[0].woodSpawnPoints[0]: expected plate "
                  "CircleWood to lie within "
                  "the layer's outline, got it reaches 0.029 past it"},
        BadPieces{{"/squareWoodPrefab/woodPart1/localPosition", "[-1, 0]"},
                  "squareWoodPrefab.woodPart1.localPosition: expected the "
                  "right half (x above 0), "
                  "got x -1"},
        BadPieces{{"/triangleWoodPrefab/1", nullptr},
                  "triangleWoodPrefab: expected 2 plates (small, big), got 1"},
        BadPieces{{"/layerMaterial/bounciness", "2"},
                  "layerMaterial.bounciness: expected 0 to 1, got 2"},
        BadPieces{{"/layerMaterial/friction", "11"},
                  "layerMaterial.friction: expected 0 to 10, got 11"},
        // Sizes and coordinates far past the screen, and scales of a size, stay out.
        BadPieces{{"/circlePrefabs/3/CirclePolygonColliderGenerator/firstRadius", "3e38"},
                  "circlePrefabs[3].CirclePolygonColliderGenerator.firstRadius: expected a radius "
                  "above 0, at most 10, got 3e+38"},
        BadPieces{{"/squarePrefabs/0/SquarePolygonColliderGenerator/Sides1", "[0.25, 0]"},
                  "squarePrefabs[0].SquarePolygonColliderGenerator.Sides1[1]: expected a size "
                  "above 0, at most 10, got 0"},
        BadPieces{{"/trianglePrefabs/0/TrianglePolygonColliderGenerator/Point3", "[-1e20, 0]"},
                  "trianglePrefabs[0].TrianglePolygonColliderGenerator.Point3[0]: expected a "
                  "coordinate from -10 to 10, got -1e+20"},
        BadPieces{{"/circlePrefabs/0/pixelsPerUnit", "1e9"},
                  "circlePrefabs[0].pixelsPerUnit: expected pixels a unit above 0, at most 1000, "
                  "got 1e+09"},
        BadPieces{{"/circlePrefabs/0/woodSpawnPoints/0/rotation", "720"},
                  "circlePrefabs[0].woodSpawnPoints[0].rotation: expected degrees from -360 to "
                  "360, got 720"},
        BadPieces{{"/circleCandyPrefab/localScale", "100"},
                  "circleCandyPrefab.localScale: expected a scale above 0, at most 10, got 100"},
        BadPieces{{"/circleWoodPrefab/breakForceMultiplier", "1e6"},
                  "circleWoodPrefab.breakForceMultiplier: expected a multiplier above 0, at most "
                  "10000, got 1e+06"},
        BadPieces{{"/squarePrefabs", nullptr}, "squarePrefabs: missing field"},
        BadPieces{{"/circlePrefabs/0/spriteSize", "\"big\""},
                  "circlePrefabs[0].spriteSize: expected [x, y], got \"big\""}));

}  // namespace
}  // namespace game
