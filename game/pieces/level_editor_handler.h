#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace game {

class GoalImageHandler;

/// The root of a level's placed layout: its pieces, obstacles and chained goals are placed under
/// it while it is inactive, and it wakes with them. On its first frame it hands the layout's
/// pieces and fixed obstacles to the spawner.
class LevelEditorHandler final : public engine::Component {
 public:
  /// The name of the root's child that holds the fixed obstacles.
  static constexpr const char* kObstaclesChild = "2DObstacles";

  /// The layout's chained goal icons, in layout order.
  std::vector<GoalImageHandler*> LevelGoalImageHandlers;

  /// Collects every goal icon under the root, in hierarchy order: the chained goals' icons.
  void Awake() override;
  /// The spawner's layout pieces: every piece under the root, in hierarchy order; and, when the
  /// root has a direct child "2DObstacles", its obstacles: every part under that child (without
  /// one the obstacle list stays as it was).
  void Start() override;
};

}  // namespace game
