#pragma once

#include "engine/scene/object.h"
#include "game/core/level.h"

#include <vector>

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

/// The inactive templates a layout's obstacles are copied from, built by the game scene.
struct ObstacleTemplates {
  /// One template a kind, each with its handler, static body, solid collider, look and trigger
  /// area; the box is drawn at `boxScale` (its trigger area counts in its own units).
  engine::Ref<engine::GameObject> ice, rock, box;
  float boxScale = 1;
  /// A pendulum's rod (one unit long, upright, centred) and the bolt it hangs from.
  engine::Ref<engine::GameObject> rod, pivot;
  /// The dashed ring (one unit across) shown under a circling obstacle's path.
  engine::Ref<engine::GameObject> path;
  /// What "Walls" in an obstacle's ignores names: the container's walls and floor.
  std::vector<engine::Ref<engine::Collider2D>> walls;
};

/// Places `obstacles` under a new child "2DObstacles" of the layout root `root`, each a copy of
/// its kind's template at its position and rotation, with its trigger area, its motion (a
/// kinematic body circling its centre, or a dynamic one swinging from its pivot, with rod and
/// bolt), its centre of mass and the colliders it ignores. A kind without a template is left
/// out with one log line.
void PlaceLayoutObstacles(engine::GameObject& root, const std::vector<LayoutObstacle>& obstacles,
                          const ObstacleTemplates& templates);

}  // namespace game
