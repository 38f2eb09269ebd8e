/*
 * Writes two triangles into one polygon collider as separate paths, first deriving each third
 * point from its second when mirroring is on.
 */
#include "game/pieces/triangle_polygon_collider_generator.h"

#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/game_object.h"

namespace game {

void TrianglePolygonColliderGenerator::Generate() {
  // With Point2 at (2, -1), Point3 becomes (-2, -1).
  if (IsPointsSame) {
    Point3 = {-Point2.x, Point2.y};
    Point3Small = {-Point2Small.x, Point2Small.y};
  }
  engine::PolygonCollider2D* collider = polygonCollider.get();
  if (!collider) return;
  collider->SetPathCount(2);
  collider->SetPath(0, {Point1, Point2, Point3});
  collider->SetPath(1, {Point1Small, Point2Small, Point3Small});
}

}  // namespace game
