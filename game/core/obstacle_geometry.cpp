#include "game/core/obstacle_geometry.h"

#include <array>
#include <cmath>

namespace game {

namespace {

using engine::Vector2;

// Ice a clear block, the rock a stone a little wider than high, the box a square crate.
constexpr Vector2 kIceSize{0.92f, 0.85f};
constexpr Vector2 kRockSize{1.0f, 0.84f};
constexpr Vector2 kBoxSize{0.74f, 0.74f};

struct Axes {
  Vector2 x, y;
  explicit Axes(float degrees) {
    const float a = degrees * engine::kDeg2Rad;
    x = {std::cos(a), std::sin(a)};
    y = {-std::sin(a), std::cos(a)};
  }
};

// Half the footprint's extent along the unit direction `axis`.
float Projection(const ObstacleFootprint& f, Vector2 axis) {
  const Axes own(f.degrees);
  return f.half.x * std::fabs(Vector2::Dot(own.x, axis)) +
         f.half.y * std::fabs(Vector2::Dot(own.y, axis));
}

}  // namespace

Vector2 ObstacleSize(ObjectType kind) {
  switch (kind) {
    case ObjectType::Rock:
      return kRockSize;
    case ObjectType::Box:
      return kBoxSize;
    default:
      return kIceSize;
  }
}

Vector2 ObstacleFootprint::BoundsHalf() const {
  return {Projection(*this, {1, 0}), Projection(*this, {0, 1})};
}

bool ObstacleFootprint::Contains(Vector2 point) const {
  const Axes own(degrees);
  const Vector2 d = point - center;
  return std::fabs(Vector2::Dot(d, own.x)) <= half.x && std::fabs(Vector2::Dot(d, own.y)) <= half.y;
}

bool Overlap(const ObstacleFootprint& a, const ObstacleFootprint& b) {
  // Two boxes are apart exactly when one of their four edge directions separates them.
  const Axes axesA(a.degrees), axesB(b.degrees);
  const std::array<Vector2, 4> axes{axesA.x, axesA.y, axesB.x, axesB.y};
  const Vector2 d = b.center - a.center;
  for (const Vector2& axis : axes) {
    if (std::fabs(Vector2::Dot(d, axis)) > Projection(a, axis) + Projection(b, axis)) return false;
  }
  return true;
}

}  // namespace game
