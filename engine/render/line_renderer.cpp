#include "engine/render/line_renderer.h"

#include "engine/render/render_context.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kFeatherPixels = 1.0f;  // the anti-aliased fade at every edge
constexpr float kMiterLimit = 2.0f;     // the longest corner offset, in half widths

Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

}  // namespace

void LineRenderer::SetPositionCount(int count) {
  positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) return;
  positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<std::size_t>(index)];
}

std::vector<Vector2> LineRenderer::WorldPoints() const {
  std::vector<Vector2> points;
  points.reserve(positions.size());
  for (const Vector3& p : positions) {
    points.push_back(useWorldSpace ? p.xy() : transform().TransformPoint(p).xy());
  }
  return points;
}

Bounds LineRenderer::bounds() const {
  const Vector3 origin = transform().position();
  const std::vector<Vector2> points = WorldPoints();
  if (points.empty()) return Bounds(origin, {});
  Bounds box(Vector3{points[0].x, points[0].y, origin.z}, {});
  for (const Vector2& p : points) box.Encapsulate(Vector3{p.x, p.y, origin.z});
  const float half = std::max(startWidth, endWidth) * 0.5f;
  box.extents += Vector3{half, half, 0};
  return box;
}

// Each point gets four vertices across the line: outer edge (clear), inner edge, inner edge,
// outer edge (clear); three bands of two triangles join neighbouring points. The ends get one
// more clear row a feather's width beyond them.
void LineRenderer::Render(RenderContext& context) {
  std::vector<Vector2> points;
  std::vector<float> along;  // length from the start, target pixels
  {
    const std::vector<Vector2> world = WorldPoints();
    float length = 0;
    for (const Vector2& w : world) {
      const Vector2 p = context.ToTarget(w);
      if (!points.empty()) {
        const float step = Vector2::Distance(points.back(), p);
        if (step < 1e-3f) continue;  // a repeated point has no direction
        length += step;
      }
      points.push_back(p);
      along.push_back(length);
    }
  }
  if (points.size() < 2) return;
  const float total = along.back();
  const float ppu = context.pixelsPerUnit();
  const std::size_t n = points.size();

  std::vector<RenderVertex> vertices;
  vertices.reserve(n * 4 + 8);
  auto row = [&](Vector2 centre, Vector2 offsetDir, float scale, float halfWidth, Color color) {
    // A strip thinner than the feather fades instead of shrinking further.
    const float inner = std::max(halfWidth - kFeatherPixels * 0.5f, 0.0f);
    const float outer = inner + kFeatherPixels;
    Color core = color;
    if (halfWidth < kFeatherPixels * 0.5f) core.a *= halfWidth * 2.0f / kFeatherPixels;
    const Color clear = color.WithAlpha(0);
    vertices.push_back({centre + offsetDir * (outer * scale), {}, clear});
    vertices.push_back({centre + offsetDir * (inner * scale), {}, core});
    vertices.push_back({centre - offsetDir * (inner * scale), {}, core});
    vertices.push_back({centre - offsetDir * (outer * scale), {}, clear});
  };

  for (std::size_t i = 0; i < n; ++i) {
    const float t = total > 0 ? along[i] / total : 0;
    const float halfWidth = mathf::Lerp(startWidth, endWidth, t) * ppu * 0.5f;
    const Color color = Color::Lerp(startColor, endColor, t);
    const Vector2 in = i > 0 ? (points[i] - points[i - 1]).Normalized() : Vector2{};
    const Vector2 out = i + 1 < n ? (points[i + 1] - points[i]).Normalized() : Vector2{};
    Vector2 normal;
    float scale = 1;
    if (i == 0) {
      normal = Perpendicular(out);
    } else if (i + 1 == n) {
      normal = Perpendicular(in);
    } else {
      // The mitre: along the mean normal, longer by 1 / cos(half the turn).
      const Vector2 a = Perpendicular(in), b = Perpendicular(out);
      normal = (a + b).Normalized();
      if (normal.SqrMagnitude() == 0) normal = a;  // a full turn back
      const float cosHalf = Vector2::Dot(normal, a);
      scale = cosHalf > 1.0f / kMiterLimit ? 1.0f / cosHalf : kMiterLimit;
    }
    if (i == 0) row(points[0] - out * kFeatherPixels, normal, 1, halfWidth, color.WithAlpha(0));
    row(points[i], normal, scale, halfWidth, color);
    if (i + 1 == n) row(points[i] + in * kFeatherPixels, normal, 1, halfWidth, color.WithAlpha(0));
  }

  std::vector<int> indices;
  const int rows = static_cast<int>(vertices.size() / 4);
  indices.reserve(static_cast<std::size_t>(rows - 1) * 18);
  for (int r = 0; r + 1 < rows; ++r) {
    const int a = r * 4, b = a + 4;
    for (int band = 0; band < 3; ++band) {
      indices.insert(indices.end(),
                     {a + band, a + band + 1, b + band + 1, a + band, b + band + 1, b + band});
    }
  }
  context.AddTriangles({}, vertices, indices);
}

}  // namespace engine
