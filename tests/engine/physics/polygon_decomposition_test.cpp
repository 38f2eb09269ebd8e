/*
 * Cuts polygons with holes into convex pieces and checks the outcome from the geometry alone, not
 * against stored pieces. ExpectTiling is the shared judge: it combines area, containment and
 * overlap tests with ConvexPieceProblem, and the helpers above it supply the geometry. The shared
 * good outlines and a run of random stars go through it, while refused input must yield an error
 * text and no pieces. ConvexPieceProblem and RegularOutline also get direct tests, because the
 * other tests lean on them.
 */
#include "engine/physics/polygon_decomposition.h"

#include "engine/core/random.h"
#include "tests/engine/physics/polygon_test_rings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using polygon_test::Paths;

// Shoelace sum, positive for a counter-clockwise path and negative for a clockwise one. The index
// wraps, so the first point need not be repeated at the end. The unit square (0,0), (1,0), (1,1),
// (0,1) adds 0 + 0.5 + 0.5 + 0 = 1.
double SignedArea(std::span<const Vector2> path) {
  double area = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const Vector2 a = path[i];
    const Vector2 b = path[(i + 1) % path.size()];
    area += (static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x) / 2;
  }
  return area;
}

// Even-odd rule: each edge crossed by a ray running from the point towards +x flips the answer, so
// the path's direction does not matter. An empty path contains nothing.
bool Contains(const std::vector<Vector2>& path, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
    const double xi = path[i].x, yi = path[i].y, xj = path[j].x, yj = path[j].y;
    // The first test is false for a horizontal edge, which keeps the division by yj - yi away from
    // zero. It also counts a corner at exactly height y for only those edges whose other end is
    // above it.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Separating-axis test on two convex pieces; shared edges and corners do not count.
bool Overlap(const ConvexPiece& a, const ConvexPiece& b) {
  for (const ConvexPiece* p : {&a, &b}) {
    const std::vector<Vector2>& v = p->vertices;
    for (size_t i = 0; i < v.size(); ++i) {
      const Vector2 e = v[(i + 1) % v.size()] - v[i];
      // The normal points out of a counter-clockwise piece: edge (1, 0) gives (0, -1). It has unit
      // length, so the 1e-6 below is a distance whatever the edge's length.
      const double nx = e.y / e.Magnitude(), ny = -e.x / e.Magnitude();
      auto range = [&](const ConvexPiece& q) {
        double lo = std::numeric_limits<double>::max(), hi = -lo;
        for (Vector2 w : q.vertices) {
          lo = std::min(lo, nx * w.x + ny * w.y);
          hi = std::max(hi, nx * w.x + ny * w.y);
        }
        return std::pair{lo, hi};
      };
      const auto [alo, ahi] = range(a);
      const auto [blo, bhi] = range(b);
      // One axis with a gap proves the pieces apart. Pieces that share an edge have touching
      // ranges, and the 1e-6 absorbs float rounding there.
      if (ahi <= blo + 1e-6 || bhi <= alo + 1e-6) return false;
    }
  }
  // For convex shapes in the plane the edge normals of both are all the axes needed, so no gap on
  // them means a real overlap.
  return true;
}

// The pieces tile the polygon: each valid for the physics library, inside the outline and
// outside the holes, none overlapping another, and together of the polygon's area.
void ExpectTiling(const Paths& paths, const DecompositionResult& result, int maxVertices,
                  const std::string& name) {
  // A failed ASSERT leaves only this helper; the calling test goes on with its next case.
  ASSERT_TRUE(result.ok) << name << ": " << result.error;
  EXPECT_TRUE(result.error.empty()) << name;
  // Input paths may run either way round, hence the absolute values. Subtracting the holes is
  // right only because they lie inside the outline and apart from each other.
  double expected = std::fabs(SignedArea(paths[0]));
  for (size_t h = 1; h < paths.size(); ++h) expected -= std::fabs(SignedArea(paths[h]));
  double total = 0;
  for (size_t i = 0; i < result.pieces.size(); ++i) {
    const std::vector<Vector2>& v = result.pieces[i].vertices;
    const std::string where = name + " piece " + std::to_string(i);
    ASSERT_GE(v.size(), 3u) << where;
    EXPECT_LE(v.size(), static_cast<size_t>(maxVertices)) << where;
    EXPECT_EQ(ConvexPieceProblem(v, maxVertices), "") << where;
    for (size_t k = 0; k < v.size(); ++k) {
      const Vector2 e0 = v[(k + 1) % v.size()] - v[k];
      const Vector2 e1 = v[(k + 2) % v.size()] - v[(k + 1) % v.size()];
      // Zero fails too, so a piece may not keep a point in the middle of a straight side. For the
      // last k the printed index equals the vertex count and means vertex 0.
      EXPECT_GT(Vector2::Cross(e0, e1), 0) << where << " turns right at " << k + 1;
    }
    // Left signed on purpose: a clockwise piece would lower the total instead of passing as good
    // area.
    const double area = SignedArea(v);
    total += area;
    // The mean of the corners lies inside a convex piece, so this single point shows a piece that
    // fills a hole or a notch.
    double cx = 0, cy = 0;
    for (Vector2 p : v) {
      cx += p.x / static_cast<double>(v.size());
      cy += p.y / static_cast<double>(v.size());
    }
    EXPECT_TRUE(Contains(paths[0], cx, cy)) << where << " lies outside the outline";
    for (size_t h = 1; h < paths.size(); ++h)
      EXPECT_FALSE(Contains(paths[h], cx, cy)) << where << " lies in hole " << h;
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(Overlap(result.pieces[i], result.pieces[j])) << where << " overlaps " << j;
  }
  EXPECT_NEAR(total, expected, 1e-5 * expected) << name;
}

TEST(PolygonDecompositionTest, RingsAndSimplePolygonsTileIntoFewConvexPieces) {
  for (const polygon_test::GoodCase& c : polygon_test::GoodCases()) {
    for (int limit = 3; limit <= kMaxPolygonVertices; ++limit) {
      const DecompositionResult result = DecomposePolygon(c.paths, limit);
      ExpectTiling(c.paths, result, limit, c.name + " limit " + std::to_string(limit));
      // The bound holds for the largest limit only, as smaller limits need more pieces: a convex
      // 20-gon cut into triangles at its corners takes 18, while its bound here is 4.
      if (limit == kMaxPolygonVertices) {
        EXPECT_LE(static_cast<int>(result.pieces.size()), c.maxPieces) << c.name;
      }
    }
  }
  // With triangles only, a ring of n + m points is its n + m triangles.
  EXPECT_EQ(DecomposePolygon({RegularOutline(16, 1), RegularOutline(16, 0.7f)}, 3).pieces.size(),
            32u);
}

TEST(PolygonDecompositionTest, RandomStarsEitherTileOrAreRefused) {
  // The fixed seed makes the same stars on each run, so a star number in a failure can be found
  // again.
  Random random(7);
  // Counted so that the test cannot pass by refusing nearly everything.
  int decomposed = 0;
  for (int i = 0; i < 300; ++i) {
    const Paths paths = polygon_test::RandomStar(random);
    const DecompositionResult result = DecomposePolygon(paths);
    const std::string name = "star " + std::to_string(i);
    if (!result.ok) {
      EXPECT_FALSE(result.error.empty()) << name;
      EXPECT_TRUE(result.pieces.empty()) << name;
      continue;
    }
    ++decomposed;
    ExpectTiling(paths, result, kMaxPolygonVertices, name);
  }
  EXPECT_GT(decomposed, 150);  // most random stars are fine outlines
}

// Every string in `mentions` must occur in the error. Path 0 is the outline and the holes follow
// from 1; points count from 0 as well.
struct BadCase {
  const char* name;
  Paths paths;
  int maxVertices;
  std::vector<std::string> mentions;
};

TEST(PolygonDecompositionTest, BadOutlinesAreRefusedWithOneClearLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<Vector2> withNan = RegularOutline(16, 1);
  withNan[5].y = nan;
  std::vector<Vector2> holeWithInf = RegularOutline(8, 0.5f);
  holeWithInf[2].x = inf;
  const std::vector<Vector2> outer = RegularOutline(16, 1);
  // The moved holes have radius 0.5 in an outline of radius 1. Moved by 3 the hole is clear of the
  // outline, by 0.8 it reaches past it, and by 0.498 it stays within 0.998 of the centre, inside
  // but too close.
  const BadCase cases[] = {
      {"no paths", {}, 8, {"no paths"}},
      {"two points", {{{0, 0}, {1, 0}}}, 8, {"path 0", "fewer than 3 points"}},
      {"all points equal", {{{1, 1}, {1, 1}, {1, 1}, {1, 1}}}, 8, {"path 0", "distinct"}},
      {"collinear", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, 8, {"path 0", "one line"}},
      {"bow-tie", {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}}, 8, {"path 0", "crosses itself"}},
      {"doubles back", {{{0, 0}, {2, 0}, {2, 2}, {2, 1}}}, 8, {"path 0", "doubles back"}},
      {"NaN", {withNan}, 8, {"path 0", "point 5", "not finite"}},
      {"infinite hole point", {outer, holeWithInf}, 8, {"path 1", "point 2", "not finite"}},
      {"hole of two points", {outer, {{0, 0}, {0.1f, 0}}}, 8, {"path 1", "fewer than 3"}},
      {"hole outside",
       {outer, polygon_test::Moved(RegularOutline(8, 0.5f), {3, 0})},
       8,
       {"path 1", "not inside"}},
      {"hole crossing the outline",
       {outer, polygon_test::Moved(RegularOutline(8, 0.5f), {0.8f, 0})},
       8,
       {"path 1 crosses path 0"}},
      {"hole touching the outline",
       {outer, polygon_test::Moved(RegularOutline(8, 0.5f), {0.498f, 0})},
       8,
       {"path 1", "clearance"}},
      {"holes crossing",
       {outer, RegularOutline(8, 0.3f), polygon_test::Moved(RegularOutline(8, 0.3f), {0.2f, 0})},
       8,
       {"path 2 crosses path 1"}},
      {"hole inside a hole",
       {outer, RegularOutline(8, 0.6f), RegularOutline(8, 0.3f)},
       8,
       {"path 2", "inside hole path 1"}},
      {"limit above the library's", {outer}, 9, {"maxVertices 9"}},
      {"limit below a triangle", {outer}, 2, {"maxVertices 2"}},
  };
  for (const BadCase& c : cases) {
    const DecompositionResult result = DecomposePolygon(c.paths, c.maxVertices);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_TRUE(result.pieces.empty()) << c.name;
    // A line break anywhere fails, even one at the end of the text.
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << c.name;
    for (const std::string& word : c.mentions)
      EXPECT_NE(result.error.find(word), std::string::npos) << c.name << ": " << result.error;
  }
}

TEST(PolygonDecompositionTest, PieceCheckRefusesWhatThePhysicsLibraryWould) {
  struct PieceCase {
    const char* name;
    std::vector<Vector2> vertices;
    const char* mentions;  // nullptr: accepted
  };
  // Rows sit close to the rules they test. The welded pair is 0.002 apart; the sliver's area is
  // 0.02 * 0.00009 / 2 = 9e-7, while the accepted small triangle has 5e-5. The almost collinear
  // row does turn left, by a cross product of only 1e-6, and is still refused.
  const PieceCase cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, nullptr},
      {"small triangle", {{0, 0}, {0.01f, 0}, {0, 0.01f}}, nullptr},
      {"two points", {{0, 0}, {1, 0}}, "fewer than 3"},
      {"nine points", RegularOutline(9, 1), "more than 8"},
      {"clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, "not convex"},
      {"welded pair", {{0, 0}, {1, 0}, {1, 1}, {1.002f, 1}, {0, 1}}, "closer than"},
      {"collinear middle", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, "not convex"},
      {"almost collinear", {{0, 0}, {1, 0}, {2, 1e-6f}, {1, 1}}, "not convex"},
      {"concave", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, "not convex"},
      {"sliver", {{0, 0}, {0.02f, 0}, {0.01f, 0.00009f}}, "area"},
      {"NaN", {{0, 0}, {1, 0}, {0, std::numeric_limits<float>::quiet_NaN()}}, "not finite"},
  };
  for (const PieceCase& c : cases) {
    const std::string problem = ConvexPieceProblem(c.vertices);
    if (c.mentions == nullptr) {
      EXPECT_EQ(problem, "") << c.name;
    } else {
      EXPECT_NE(problem.find(c.mentions), std::string::npos) << c.name << ": " << problem;
    }
  }
  // Five points are under the default limit, so this refusal shows that the limit passed in is
  // used.
  EXPECT_NE(ConvexPieceProblem(RegularOutline(5, 1), 4), "");
}

TEST(PolygonDecompositionTest, RegularOutlineIsCounterClockwiseOnTheCircle) {
  // A rotation of 90 degrees puts the first point at the top of the circle, at (0, 2).
  const std::vector<Vector2> outline = RegularOutline(6, 2, 90);
  ASSERT_EQ(outline.size(), 6u);
  EXPECT_NEAR(outline[0].x, 0, 1e-6f);
  EXPECT_NEAR(outline[0].y, 2, 1e-6f);
  for (Vector2 p : outline) EXPECT_NEAR(p.Magnitude(), 2, 1e-6f);
  EXPECT_GT(SignedArea(outline), 0);
  EXPECT_TRUE(RegularOutline(2, 1).empty());
}

}  // namespace
}  // namespace engine
