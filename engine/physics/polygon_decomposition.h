#pragma once

#include "engine/core/math.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

/// The most vertices the physics library accepts in one convex polygon.
inline constexpr int kMaxPolygonVertices = 8;
/// The physics library merges polygon points closer than this (world units).
inline constexpr float kWeldDistance = 0.0025f;
/// Input points closer than this to the previous kept point are merged into it, and no two
/// vertices of a piece are closer: twice the weld distance, so welding never drops a vertex
/// (world units).
inline constexpr float kMinVertexSpacing = 2 * kWeldDistance;
/// A point whose path turns by less than this (sine of the turn) counts as collinear and is
/// dropped, from input paths and from pieces.
inline constexpr double kMinTurnSine = 1e-4;
/// Smallest area of an input path and of a piece (square world units); the physics library
/// refuses areas near float epsilon.
inline constexpr double kMinPieceArea = 1e-6;

/// One convex collider piece: counter-clockwise, 3..kMaxPolygonVertices vertices, taken by the
/// physics library as it is (no vertex welded or dropped).
struct ConvexPiece {
  std::vector<Vector2> vertices;
};

/// On success `ok` is true and `pieces` tile the polygon without overlapping; otherwise `error`
/// is one line naming the path and the problem, and `pieces` is empty.
struct DecompositionResult {
  bool ok = false;
  std::string error;
  std::vector<ConvexPiece> pieces;
};

/// Splits a polygon into convex pieces of at most `maxVertices` (3..kMaxPolygonVertices)
/// vertices, whose vertices are input points. `paths[0]` is the outline, further paths are
/// holes strictly inside it and apart from each other (a ring is its outer and inner outline);
/// either winding is accepted. A point closer than kMinVertexSpacing to the previous one (so a
/// repeated closing point too) is merged into it and collinear points are dropped. Refused:
/// a path left with fewer than 3 points, a non-finite point, all points on one line, a path
/// crossing itself or another, near-zero area, a hole outside the outline or inside another
/// hole, and a point closer than kMinVertexSpacing to another point or edge (other than its
/// neighbours). Pure math; safe from any thread.
DecompositionResult DecomposePolygon(const std::vector<std::vector<Vector2>>& paths,
                                     int maxVertices = kMaxPolygonVertices);

/// Why the physics library could refuse `vertices` as a convex polygon or change its vertex
/// count; empty when it takes them as they are. Conservative: asks for 3..maxVertices finite
/// points, none closer than kMinVertexSpacing to another, each other vertex left of every edge
/// by an angle of sine 1e-5 (a hundred times float rounding) and area at least kMinPieceArea.
std::string ConvexPieceProblem(std::span<const Vector2> vertices,
                               int maxVertices = kMaxPolygonVertices);

/// `points` points evenly on a circle of `radius` around the origin, counter-clockwise, the
/// first at `rotationDegrees` from the +x axis. Empty when `points` < 3.
std::vector<Vector2> RegularOutline(int points, float radius, float rotationDegrees = 0);

}  // namespace engine
