#include "game/pieces/square_polygon_collider_generator.h"

#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/game_object.h"

#include <vector>

namespace game {

namespace {
std::vector<engine::Vector2> Rectangle(engine::Vector2 s) {
  return {{s.x, s.y}, {-s.x, s.y}, {-s.x, -s.y}, {s.x, -s.y}};
}
}  // namespace

void SquarePolygonColliderGenerator::Generate() {
  if (!polygonCollider) return;
  polygonCollider->SetPathCount(2);
  polygonCollider->SetPath(0, Rectangle(Sides1));
  polygonCollider->SetPath(1, Rectangle(Sides2));
}

void SquarePolygonColliderGenerator::RemapReferences(const engine::CloneMap& map) {
  polygonCollider = map.Remap(polygonCollider);
}

}  // namespace game
