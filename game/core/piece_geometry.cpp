/*
 * Builds the outlines of piece layers and plates from their templates and measures how parts fit
 * inside holes or overlap. GeneratePaths supplies the outer and hole outlines that InsideClearance
 * and PieceOutline pick from, and the gap measurements end in DiscInset, where a plain point is a
 * disc of radius 0. The functions share no changing state, so they can be called in any order.
 * Gaps are measured to the lines of edges, which gives meaningful results for convex outlines
 * only. Layer orders count from 1 while the template lists count from 0, hence the subtractions of
 * 1 when indexing.
 */
#include "game/core/piece_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace game {

using engine::Vector2;

namespace {

// Corners start on the positive x axis and run counter-clockwise. The first is not repeated at the
// end, so users close the ring by wrapping the index. No edges or a negative count gives an empty
// outline.
std::vector<Vector2> Regular(int edges, float radius) {
  std::vector<Vector2> out;
  if (edges <= 0) return out;
  out.reserve(static_cast<std::size_t>(edges));
  for (int i = 0; i < edges; ++i) {
    // The generator's own constant and float arithmetic, so outlines match it to the bit.
    const float a = static_cast<float>(i) * 6.2831855f / static_cast<float>(edges);
    out.push_back({std::cos(a) * radius, std::sin(a) * radius});
  }
  return out;
}

std::vector<Vector2> Box(Vector2 half) {
  return {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
}

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones. The unit
// square (0,0), (1,0), (1,1), (0,1) gives 1, and the reverse order gives -1.
double SignedArea(std::span<const Vector2> outline) {
  double area = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vector2 a = outline[i];
    const Vector2 b = outline[(i + 1) % outline.size()];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return area / 2;
}

// Distance of `p` from the line of edge (a, b), positive on the inner side of an outline of
// the given winding.
double EdgeDistance(Vector2 p, Vector2 a, Vector2 b, double winding) {
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double length = std::sqrt(ex * ex + ey * ey);
  // Two equal neighbouring points have no edge direction; infinity keeps such an edge from winning
  // the minimum in DiscInset.
  if (length <= 0) return std::numeric_limits<double>::infinity();
  // The cross product over the length is the distance to the left of the edge. For (0,0) to (2,0)
  // and the point (1,0.5) it is 2 * 0.5 / 2 = 0.5; a clockwise outline flips the sign through
  // `winding`.
  return winding * (ex * (p.y - a.y) - ey * (p.x - a.x)) / length;
}

// Smallest inner-side distance of a disc of `radius` at `centre` from the edges of `outline`.
double DiscInset(Vector2 centre, double radius, std::span<const Vector2> outline) {
  const double winding = SignedArea(outline) >= 0 ? 1 : -1;
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    best = std::min(
        best,
        EdgeDistance(centre, outline[i], outline[(i + 1) % outline.size()], winding) - radius);
  }
  return best;
}

// The suffix is the gap the value applies to: Gap1 when the innermost layer has order 2, Gap0 when
// it has order 1.
struct InsideRule {
  ObjectType type;
  ObjectShape shape;
  float scaleGap1, scaleGap0;
  float downGap1, downGap0;
};

// The builder's fitting of eggs and candies to the hole they sit in.
constexpr InsideRule kInsideRules[] = {
    {ObjectType::Candy, ObjectShape::Circle, 0.1f, 0.075f, 0, 0},
    {ObjectType::Candy, ObjectShape::Square, 0.1f, 0.065f, 0, 0},
    {ObjectType::Candy, ObjectShape::Triangle, 0.072f, 0.02f, 0.246f, 0.25f},
    {ObjectType::Egg, ObjectShape::Circle, 0.5f, 0.33f, 0, 0},
    {ObjectType::Egg, ObjectShape::Square, 0.45f, 0.27f, 0, 0},
    {ObjectType::Egg, ObjectShape::Triangle, 0.38f, 0.12f, 0.23f, 0.25f},
};

}  // namespace

std::array<std::vector<Vector2>, 2> GeneratePaths(const ColliderGeneratorValues& values) {
  if (const auto* circle = std::get_if<CircleGeneratorValues>(&values)) {
    return {Regular(circle->firstNumberEdges, circle->firstRadius),
            Regular(circle->secondNumberEdges, circle->secondRadius)};
  }
  if (const auto* square = std::get_if<SquareGeneratorValues>(&values)) {
    // The sides are used as half extents: Sides1 of (1, 1) gives a square 2 across.
    return {Box(square->Sides1), Box(square->Sides2)};
  }
  const auto& t = std::get<TriangleGeneratorValues>(values);
  // With IsPointsSame the third corner is Point2 mirrored across the y axis, and the authored
  // Point3 is ignored. Point2 at (-1, -0.5) gives (1, -0.5).
  const Vector2 third = t.IsPointsSame ? Vector2{-t.Point2.x, t.Point2.y} : t.Point3;
  const Vector2 thirdSmall =
      t.IsPointsSame ? Vector2{-t.Point2Small.x, t.Point2Small.y} : t.Point3Small;
  return {std::vector<Vector2>{t.Point1, t.Point2, third},
          std::vector<Vector2>{t.Point1Small, t.Point2Small, thirdSmall}};
}

float InsetDistance(std::span<const Vector2> inner, std::span<const Vector2> outer) {
  double best = std::numeric_limits<double>::infinity();
  // Testing the corners is enough: when they lie on the inner side of a line, so does the whole
  // polygon between them.
  for (const Vector2 p : inner) best = std::min(best, DiscInset(p, 0, outer));
  return static_cast<float>(best);
}

InsidePlacement PlaceInside(ObjectType insideType, ObjectShape pieceShape, int gap,
                            const PartTemplate& part) {
  InsidePlacement placement{part.localPosition, part.localScale};
  if (gap != 0 && gap != 1) return placement;
  for (const InsideRule& rule : kInsideRules) {
    if (rule.type != insideType || rule.shape != pieceShape) continue;
    // The drop is taken off the authored y, while the scale replaces the authored one. A candy in
    // a triangle at gap 1 goes down 0.246 and gets scale 0.072.
    placement.localPosition.y -= gap == 1 ? rule.downGap1 : rule.downGap0;
    placement.localScale = gap == 1 ? rule.scaleGap1 : rule.scaleGap0;
  }
  return placement;
}

float PartClearance(const PartCollider& collider, const InsidePlacement& placement,
                    std::span<const Vector2> hole) {
  const float s = placement.localScale;
  // The collider offset is scaled along with the shape, and only then is the part moved to its
  // place.
  const auto toPiece = [&](Vector2 local) {
    return placement.localPosition + (collider.offset + local) * s;
  };
  switch (collider.kind) {
    case ColliderKind::Circle:
      return static_cast<float>(DiscInset(toPiece({}), collider.radius * s, hole));
    case ColliderKind::Capsule: {
      // A capsule is the hull of its two end discs, so it fits where both discs fit.
      const float radius = 0.5f * (collider.vertical ? collider.size.x : collider.size.y);
      const float length = collider.vertical ? collider.size.y : collider.size.x;
      // A vertical capsule of size (1, 2) has radius 0.5 and end discs 0.5 above and below its
      // middle. One shorter than it is wide is measured as a single disc.
      const float reach = std::max(0.0f, 0.5f * length - radius);
      const Vector2 axis = collider.vertical ? Vector2{0, reach} : Vector2{reach, 0};
      return static_cast<float>(std::min(DiscInset(toPiece(axis), radius * s, hole),
                                         DiscInset(toPiece(-axis), radius * s, hole)));
    }
    case ColliderKind::Box: {
      std::vector<Vector2> corners;
      for (const Vector2 c : Box(collider.size * 0.5f)) corners.push_back(toPiece(c));
      return InsetDistance(corners, hole);
    }
    case ColliderKind::Polygon: {
      std::vector<Vector2> points;
      for (const Vector2 p : collider.points) points.push_back(toPiece(p));
      return InsetDistance(points, hole);
    }
  }
  return 0;
}

std::optional<float> InsideClearance(const PieceTemplates& pieces, const PrefabsData& data) {
  const PartTemplate* part = pieces.InsideTemplate(data);
  const auto& layers = pieces.Layers(data.ObjectShape);
  // An outermost order of 3 with 2 layers uses orders 3 and 2, so the innermost is 2 and
  // PlaceInside receives gap 1.
  const int innermost = data.OuterMostLayerOrder - data.LayerCount + 1;
  if (part == nullptr || data.LayerCount < 1 || innermost < 1 ||
      innermost > static_cast<int>(layers.size()))
    return std::nullopt;
  const auto hole = GeneratePaths(layers[static_cast<std::size_t>(innermost - 1)].collider)[1];
  const InsidePlacement placement =
      PlaceInside(data.InsideObjectType, data.ObjectShape, innermost - 1, *part);
  return PartClearance(part->collider, placement, hole);
}

std::array<Vector2, 4> PlateCorners(const PlateTemplate& plate, const WoodSpawnPoint& spawn,
                                    float sizeX) {
  // A sprite of (2, 1) on a layer of SizeX 1 gives half extents of (0.18, 0.09).
  const Vector2 half = plate.spriteSize * (0.5f * kPlateScalePerSize * sizeX);
  const float a = spawn.rotation * engine::kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  std::array<Vector2, 4> corners;
  const Vector2 local[] = {
      {half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
  for (std::size_t i = 0; i < 4; ++i) {
    corners[i] =
        spawn.position + Vector2{c * local[i].x - s * local[i].y, s * local[i].x + c * local[i].y};
  }
  return corners;
}

std::vector<Vector2> PieceOutline(const PieceTemplates& pieces, const PrefabsData& data,
                                  Vector2 position, float rotation) {
  const auto& layers = pieces.Layers(data.ObjectShape);
  const int outer = data.OuterMostLayerOrder;
  if (outer < 1 || outer > static_cast<int>(layers.size())) return {};
  std::vector<Vector2> outline =
      GeneratePaths(layers[static_cast<std::size_t>(outer - 1)].collider)[0];
  const float a = rotation * engine::kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  // Turning comes before moving, so the piece turns about its own origin rather than the board's.
  for (Vector2& p : outline) p = position + Vector2{c * p.x - s * p.y, s * p.x + c * p.y};
  return outline;
}

float OverlapDepth(std::span<const Vector2> a, std::span<const Vector2> b) {
  double depth = std::numeric_limits<double>::infinity();
  for (const std::span<const Vector2> edges : {a, b}) {
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const Vector2 from = edges[i], to = edges[(i + 1) % edges.size()];
      const double length = std::hypot(to.x - from.x, to.y - from.y);
      if (length <= 0) continue;
      const double nx = -(to.y - from.y) / length, ny = (to.x - from.x) / length;
      const auto shadow = [&](std::span<const Vector2> outline) {
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const Vector2 p : outline) {
          const double d = nx * p.x + ny * p.y;
          lo = std::min(lo, d);
          hi = std::max(hi, d);
        }
        return std::pair{lo, hi};
      };
      const auto [aLo, aHi] = shadow(a);
      const auto [bLo, bHi] = shadow(b);
      // Shadows [0, 2] and [1.5, 3] overlap by 0.5; a gap between them comes out negative. A
      // shadow wholly inside the other counts with its own length: [1, 2] in [0, 4] gives 1.
      depth = std::min(depth, std::min(aHi, bHi) - std::max(aLo, bLo));
    }
  }
  return static_cast<float>(depth);
}

Vector2 OutlineSize(std::span<const Vector2> outline) {
  if (outline.empty()) return {};
  // Starting from a real point keeps the origin out of the box when the outline lies away from it.
  Vector2 lo = outline[0], hi = outline[0];
  for (const Vector2 p : outline) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return hi - lo;
}

}  // namespace game
