/*
 * Writes two rectangles into one polygon collider, the inner one cutting the hole that makes it a
 * ring.
 */
#include "game/pieces/square_polygon_collider_generator.h"

#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/game_object.h"

#include <vector>

namespace game {

namespace {
std::vector<engine::Vector2> Rectangle(engine::Vector2 s) {
  // Half extents (1, 2) give a rectangle 2 wide and 4 high, counter-clockwise from the upper
  // right.
  return {{s.x, s.y}, {-s.x, s.y}, {-s.x, -s.y}, {s.x, -s.y}};
}
}  // namespace

void SquarePolygonColliderGenerator::Generate() {
  engine::PolygonCollider2D* collider = polygonCollider.get();
  if (!collider) return;
  collider->SetPathCount(2);
  collider->SetPath(0, Rectangle(Sides1));
  collider->SetPath(1, Rectangle(Sides2));
}

}  // namespace game
