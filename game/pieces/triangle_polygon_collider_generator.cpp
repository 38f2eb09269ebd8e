#include "game/pieces/triangle_polygon_collider_generator.h"

#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/game_object.h"

namespace game {

void TrianglePolygonColliderGenerator::Generate() {
  if (IsPointsSame) {
    Point3 = {-Point2.x, Point2.y};
    Point3Small = {-Point2Small.x, Point2Small.y};
  }
  if (!polygonCollider) return;
  polygonCollider->SetPathCount(2);
  polygonCollider->SetPath(0, {Point1, Point2, Point3});
  polygonCollider->SetPath(1, {Point1Small, Point2Small, Point3Small});
}

void TrianglePolygonColliderGenerator::RemapReferences(const engine::CloneMap& map) {
  polygonCollider = map.Remap(polygonCollider);
}

}  // namespace game
