#pragma once

#include "engine/core/math.h"
#include "engine/render/renderer.h"

#include <vector>

namespace engine {

/// Draws a polyline through `positions` as one anti-aliased strip: the width and colour run from
/// the start values to the end values along the line's length, corners are mitred (limited to
/// twice the width, so sharp turns stay short), and every edge, ends included, fades out over one
/// target pixel. Fewer than two points draw nothing.
class LineRenderer final : public Renderer {
 public:
  /// World points when `useWorldSpace`, else points local to the object's transform.
  std::vector<Vector3> positions{Vector3{0, 0, 0}, Vector3{0, 0, 0}};
  /// World units.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Grows (with points at the origin) or cuts the list.
  void SetPositionCount(int count);
  /// Out-of-range indices are ignored.
  void SetPosition(int index, Vector3 position);
  /// The point, or the origin for an out-of-range index.
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

  /// The world box of the points, grown by half the wider width.
  Bounds bounds() const override;

 protected:
  void Render(RenderContext& context) override;

 private:
  std::vector<Vector2> WorldPoints() const;
};

}  // namespace engine
