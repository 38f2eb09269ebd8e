#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace game {

class GoalImageHandler;

/// The root of a level's placed layout. The fixed obstacles and pre-placed pieces that fill it
/// arrive with their components.
class LevelEditorHandler final : public engine::Component {
 public:
  /// The layout's chained goal icons, in layout order.
  std::vector<GoalImageHandler*> LevelGoalImageHandlers;

  /// Collects every goal icon under the root, in hierarchy order: the layout wakes whole, after
  /// its chains are placed.
  void Awake() override;
};

}  // namespace game
