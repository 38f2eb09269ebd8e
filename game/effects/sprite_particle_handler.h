#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GoalImageHandler;

/// A copy of a burst part's picture that flies to a goal icon and counts it on landing.
class SpriteParticleHandler final : public engine::Component {
 public:
  /// The goal icon of the current flight.
  engine::Ref<GoalImageHandler> _goalImageHandler;
  /// Shows the picture; when not wired, the first sprite renderer on the object or below it.
  engine::Optional<engine::SpriteRenderer> _spriteRenderer{this, "_spriteRenderer"};

  /// Takes the icon's z, then flies to `goal` in 0.5 s (OutQuad); on landing hides itself,
  /// counts the goal (`UpdateHandlerCount`) and lowers `UIController::MovingToUICount` by one.
  /// To a locked chained icon it does not fly: it hides and lowers the count at once.
  void MoveGoalUI(GoalImageHandler& goal);

  void Awake() override;
};

}  // namespace game
