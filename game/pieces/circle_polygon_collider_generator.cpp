/*
 * Builds the two outlines of a ring-shaped polygon collider from edge counts and radii, and does
 * nothing when no collider is wired.
 */
#include "game/pieces/circle_polygon_collider_generator.h"

#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/game_object.h"

#include <cmath>
#include <vector>

namespace game {

namespace {
std::vector<engine::Vector2> RegularOutline(int edges, float radius) {
  std::vector<engine::Vector2> points;
  for (int i = 0; i < edges; ++i) {
    // Equal steps round a full turn, starting at (radius, 0): with 4 edges and radius 2, point 1
    // lies at a quarter turn, about (0, 2).
    const float a = static_cast<float>(i) * 6.2831855f / static_cast<float>(edges);
    points.push_back({std::cos(a) * radius, std::sin(a) * radius});
  }
  return points;
}
}  // namespace

void CirclePolygonColliderGenerator::Generate() {
  engine::PolygonCollider2D* collider = polygonCollider.get();
  if (!collider) return;
  collider->SetPathCount(2);
  collider->SetPath(0, RegularOutline(firstNumberEdges, firstRadius));
  collider->SetPath(1, RegularOutline(secondNumberEdges, secondRadius));
}

}  // namespace game
