#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/core/level.h"

namespace engine {
class Transform;
}

namespace game {

class GoalImageHandler;

/// A chained goal of the layout: its icon hangs from a lock on a chain, counts pieces like a
/// goal of the goal bar, and breaks the chain when its count reaches 0. A chain that waits for
/// another one counts nothing until that one has broken.
class AdditionalGoalObstacleController final : public engine::Component {
 public:
  ::game::Goal Goal;
  /// The chain's goal icon: the first one among the component's children.
  engine::Optional<GoalImageHandler> _goalImageHandler{this, "_goalImageHandler"};
  /// Percent chance that colour assignment gives the goal's colour to a new part.
  int _chainGoalPossibility = 30;
  /// The chain that must break before this one counts; empty once it has broken.
  engine::Optional<AdditionalGoalObstacleController> WaitUntillAdditional{this,
                                                                          "WaitUntillAdditional"};
  /// The parent of the chain's pieces.
  engine::Required<engine::Transform> chainParent{this, "chainParent"};
  /// The lock the icon hangs from, by its hinge joint.
  engine::Required<engine::Transform> chainLock{this, "chainLock"};
  float _twoSecondsDelay = 2;
  float _point05SecondsDelay = 0.05f;

  /// Set-up: the icon shows the goal and belongs to this chain.
  void Awake() override;
  /// The icon's count reached 0: the chain breaks, and the icon leaves the layout's goal icons so
  /// that colour assignment stops offering its colour.
  void GoalCompleted();
  /// Lets go of every joint and link collider at once, so the lock and the links fall; hides
  /// the lock 2 s later, then the chain's pieces one by one 0.05 s apart, then destroys the
  /// chain.
  engine::Routine BreakChain();
};

}  // namespace game
