#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/core/level.h"
#include "game/core/vocabulary.h"
#include "game/play/spawn_plan.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Image;
class SpriteRenderer;
class Text;
class WorldText;
}  // namespace engine

namespace game {

class AdditionalGoalObstacleController;

/// One goal icon: in the goal bar (interface image and text) or a chained goal's icon in the
/// layout (sprite and world text). Each step acts only on the pieces the icon has.
class GoalImageHandler final : public engine::Component {
 public:
  engine::Optional<engine::Text> goalText{this, "goalText"};
  engine::Optional<engine::WorldText> _chainGoalText{this, "_chainGoalText"};
  engine::Optional<engine::Image> goalImage{this, "goalImage"};
  engine::Optional<engine::SpriteRenderer> _chainGoalImage{this, "_chainGoalImage"};
  engine::Optional<engine::GameObject> checkIcon{this, "checkIcon"};
  int currentValue = -5;
  /// Percent chance used by the spawner and colour assignment; written by the chained goal.
  int _chainGoalPossibility = 0;
  /// The chained goal this icon belongs to; none on goal-bar icons.
  engine::Optional<AdditionalGoalObstacleController> BoundObstacleController{
      this, "BoundObstacleController"};
  bool isCompleted = false;
  ::game::ColorType colorType = ::game::ColorType::None;
  ::game::ObjectType ObjectType = ::game::ObjectType::None;

  void SetGoalText(const Goal& goal);
  /// A goal flight has landed: one less to collect, then the level's goals check; nothing while
  /// the icon is locked.
  void UpdateHandlerCount();
  int CurrentValue() const { return currentValue; }
  /// Shows the count, pulses the picture, and at 0 shows the check and completes the goal (a
  /// chained goal's chain breaks).
  void SetCurrentValue(int value);
  /// A chained icon whose chain still waits for another chain to break: it counts nothing, and
  /// no flight goes to it.
  bool IsLocked() const;
  int ChainGoalPossibility() const { return _chainGoalPossibility; }
};

/// The first icon of `icons` (null entries skipped) still open, `currentValue` 0 or more, of
/// `type` when one is given: the chained goal the spawner's rules serve.
std::optional<ChainedGoal> FirstOpenChainedGoal(const std::vector<GoalImageHandler*>& icons,
                                                std::optional<ObjectType> type = std::nullopt);

}  // namespace game
