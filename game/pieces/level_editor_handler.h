#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace game {

class GoalImageHandler;

/// The root of a level's placed layout. Its chained goal icons are collected by the layout's
/// own set-up; the fixed obstacles and chained goals that fill it arrive with their components.
class LevelEditorHandler final : public engine::Component {
 public:
  /// The layout's chained goal icons, in layout order.
  std::vector<GoalImageHandler*> LevelGoalImageHandlers;
};

}  // namespace game
