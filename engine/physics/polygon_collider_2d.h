#pragma once

#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_decomposition.h"

#include <string>
#include <vector>

namespace engine {

/// A polygon from one or more closed paths in the object's local space (metres, offset added):
/// the first is the outline, further ones are holes (a ring is an outer and an inner outline).
/// It is split into convex pieces of at most 8 vertices, once per change of the paths, and the
/// pieces are scaled with the transform. An outline that cannot be split is refused with one error
/// line naming the object and the reason; the collider then has no shapes until the paths change.
class PolygonCollider2D final : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(_paths.size()); }
  /// Adds empty paths or drops the last ones.
  void SetPathCount(int count);
  /// The points of path `index` (empty when out of range).
  const std::vector<Vector2>& GetPath(int index) const;
  /// Replaces path `index`; an index at or past pathCount adds paths up to it.
  void SetPath(int index, std::vector<Vector2> points);

  /// Why the current paths were refused; empty when they are accepted or not yet split.
  const std::string& outlineError() const { return _error; }
  /// The convex pieces at unit scale (empty when refused or not yet split).
  const std::vector<ConvexPiece>& pieces();

 private:
  void BuildShapes(detail::ShapeBuilder& builder) override;
  float Thickness() override;
  void Decompose();

  std::vector<std::vector<Vector2>> _paths;
  bool _decomposed = false;
  std::vector<ConvexPiece> _pieces;
  float _thickness = 0;
  std::string _error;
};

}  // namespace engine
