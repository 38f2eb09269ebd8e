// The pieces against the real physics library, which aborts on a polygon it cannot take.
#include "engine/core/random.h"
#include "engine/physics/polygon_decomposition.h"
#include "tests/engine/physics/polygon_test_rings.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

// The decomposition's own limit must equal the library's, or a full piece could overrun the point
// array below.
static_assert(kMaxPolygonVertices == b2_maxPolygonVertices);

// Box2D merges polygon points closer than half its linear slop, so a different distance here could
// let through pieces that lose vertices there.
TEST(PolygonBox2dTest, WeldDistanceIsTheLibrarys) {
  EXPECT_FLOAT_EQ(kWeldDistance, 0.5f * b2_linearSlop);
}

// Shoelace sum, wrapping from the last point to the first. It is positive for counter-clockwise
// outlines: the unit square gives 0 + 0.5 + 0.5 + 0 = 1.
double Area(const std::vector<Vector2>& v) {
  double area = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const Vector2 a = v[i];
    const Vector2 b = v[(i + 1) % v.size()];
    area += (static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x) / 2;
  }
  return area;
}

// The library keeps every vertex of every piece, as given, and finds the same area.
void ExpectLibraryTakesPieces(const polygon_test::Paths& paths, int maxVertices,
                              const std::string& name) {
  const DecompositionResult result = DecomposePolygon(paths, maxVertices);
  ASSERT_TRUE(result.ok) << name << ": " << result.error;
  for (size_t i = 0; i < result.pieces.size(); ++i) {
    const std::vector<Vector2>& v = result.pieces[i].vertices;
    const std::string where = name + " piece " + std::to_string(i);
    b2Vec2 points[b2_maxPolygonVertices];
    // Has to come before the copy, which writes into a fixed-size array.
    ASSERT_LE(v.size(), std::size(points)) << where;
    for (size_t k = 0; k < v.size(); ++k) points[k].Set(v[k].x, v[k].y);
    b2PolygonShape shape;
    shape.Set(points, static_cast<int32>(v.size()));
    // Set builds a convex hull from the points and welds close ones, so a smaller count means a
    // vertex was lost.
    ASSERT_EQ(shape.m_count, static_cast<int32>(v.size())) << where;
    for (int32 k = 0; k < shape.m_count; ++k) {
      bool given = false;
      for (Vector2 p : v)
        given = given || (shape.m_vertices[k].x == p.x && shape.m_vertices[k].y == p.y);
      EXPECT_TRUE(given) << where << " vertex " << k;
    }
    b2MassData mass;
    // With density 1 the mass equals the area.
    shape.ComputeMass(&mass, 1.0f);
    const double area = Area(v);
    EXPECT_NEAR(mass.mass, area, 1e-5 * area + 1e-9) << where;
  }
}

TEST(PolygonBox2dTest, LibraryTakesEveryPieceOfEveryGoodOutline) {
  for (const polygon_test::GoodCase& c : polygon_test::GoodCases()) {
    // Triangles only, the smallest limit above that, and the largest the library accepts.
    for (int limit : {3, 4, kMaxPolygonVertices})
      ExpectLibraryTakesPieces(c.paths, limit, c.name + " limit " + std::to_string(limit));
  }
}

TEST(PolygonBox2dTest, LibraryTakesEveryPieceOfRandomStars) {
  // A fixed seed gives the same stars on every run, so the number in a failure's name identifies
  // one outline.
  Random random(7);
  for (int i = 0; i < 300; ++i) {
    const polygon_test::Paths paths = polygon_test::RandomStar(random);
    // Stars the decomposition refuses are skipped; this test concerns only the pieces it does hand
    // out.
    if (DecomposePolygon(paths).ok)
      ExpectLibraryTakesPieces(paths, kMaxPolygonVertices, "star " + std::to_string(i));
  }
}

}  // namespace
}  // namespace engine
