#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace game {

class GoalImageHandler;

/// The root of a level's placed layout: its pieces, obstacles and chained goals are placed under
/// it while it is inactive, and it wakes with them.
class LevelEditorHandler final : public engine::Component {
 public:
  /// The layout's chained goal icons, in layout order.
  std::vector<GoalImageHandler*> LevelGoalImageHandlers;

  /// Collects every goal icon under the root, in hierarchy order: the chained goals' icons.
  void Awake() override;
};

}  // namespace game
