/*
 * Turns a collider's outlines into convex pieces and hands them to the shape builder. Changing a
 * path clears _decomposed and marks the shape dirty; the next call that needs the pieces or the
 * thickness runs Decompose, which caches both until the paths change again.
 */
#include "engine/physics/polygon_collider_2d.h"

#include "engine/core/log.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Clamping t keeps the nearest point on the segment: for p (5, 4) and the segment (0, 0) to (2,
// 0), t is 10 / 4, clamped to 1, and the distance is 5. A segment of zero length counts as the
// point a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = ab.SqrMagnitude();
  const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vector2::Distance(p, a + ab * t);
}

/// The narrowest extent of a convex polygon: over its edges, the farthest vertex from the edge.
float ConvexWidth(const std::vector<Vector2>& v) {
  float width = std::numeric_limits<float>::infinity();
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 a = v[i], edge = v[(i + 1) % n] - a;
    const float len = edge.Magnitude();
    if (len <= 0) continue;
    float farthest = 0;
    // Cross over the edge length is the distance from the edge's line. A 4 by 1 rectangle gives 1
    // over its long edges and 4 over its short ones, so its width is 1.
    for (const Vector2& p : v)
      farthest = std::max(farthest, std::fabs(Vector2::Cross(edge, p - a)) / len);
    width = std::min(width, farthest);
  }
  return width;
}

}  // namespace

void PolygonCollider2D::SetPathCount(int count) {
  _paths.resize(static_cast<std::size_t>(std::max(0, count)));
  _decomposed = false;
  MarkShapeDirty();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
  static const std::vector<Vector2> kEmpty;
  return index >= 0 && index < pathCount() ? _paths[static_cast<std::size_t>(index)] : kEmpty;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0) {
    Log::Error("PolygonCollider2D on '" + name() + "': path index " + std::to_string(index) +
               " is negative");
    return;
  }
  // Indices skipped over become empty paths: setting path 3 when only path 0 exists leaves 1 and 2
  // empty.
  if (index >= pathCount()) _paths.resize(static_cast<std::size_t>(index) + 1);
  _paths[static_cast<std::size_t>(index)] = std::move(points);
  _decomposed = false;
  MarkShapeDirty();
}

const std::vector<ConvexPiece>& PolygonCollider2D::pieces() {
  Decompose();
  return _pieces;
}

void PolygonCollider2D::Decompose() {
  if (_decomposed) return;
  // Set before the work, so a failed outline is logged once and not retried until a path changes.
  // The pieces stay empty and the thickness 0.
  _decomposed = true;
  _pieces.clear();
  _error.clear();
  _thickness = 0;
  if (_paths.empty()) return;
  DecompositionResult result = DecomposePolygon(_paths);
  if (!result.ok) {
    _error = result.error;
    Log::Error("PolygonCollider2D on '" + name() + "': " + _error + "; the collider has no shape");
    return;
  }
  _pieces = std::move(result.pieces);
  // The thinnest feature: between two outlines (a ring's band), else the narrowest piece.
  float thin = std::numeric_limits<float>::infinity();
  // Both orders of each pair are walked, because the closest spot may be a vertex of either
  // outline. A square ring with half-sizes 2 and 1.5 gives 0.5.
  for (std::size_t i = 0; i < _paths.size(); ++i) {
    for (std::size_t j = 0; j < _paths.size(); ++j) {
      const auto& other = _paths[j];
      if (i == j || other.size() < 2) continue;
      for (const Vector2& p : _paths[i]) {
        for (std::size_t k = 0; k < other.size(); ++k) {
          thin = std::min(thin, SegmentDistance(p, other[k], other[(k + 1) % other.size()]));
        }
      }
    }
  }
  if (_paths.size() < 2) {
    for (const ConvexPiece& piece : _pieces) thin = std::min(thin, ConvexWidth(piece.vertices));
  }
  // Still infinite when nothing was measured; 0 then makes WorldImpl::Build use kNoThickness.
  _thickness = std::isfinite(thin) ? thin : 0;
}

void PolygonCollider2D::BuildShapes(detail::ShapeBuilder& builder) {
  Decompose();
  const Vector2 o = offset();
  Vector2 points[kMaxPolygonVertices];
  for (const ConvexPiece& piece : _pieces) {
    const int n = static_cast<int>(piece.vertices.size());
    // A larger piece would overrun the fixed points array.
    if (n > kMaxPolygonVertices) continue;
    for (int i = 0; i < n; ++i) points[i] = piece.vertices[static_cast<std::size_t>(i)] + o;
    builder.AddPolygon(points, n);
  }
}

float PolygonCollider2D::Thickness() {
  // Build may ask for this without having called BuildShapes, so the cache is brought up to date
  // here too.
  Decompose();
  return _thickness;
}

}  // namespace engine
