#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"
#include "game/core/level.h"
#include "game/layouts/obstacle_layout.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class ChainTemplates;
class GoalImageHandler;
class LevelEditorHandler;
class LevelStartAnimationController;
struct RemoteConfig;

/// The level catalogue and the level start. One live instance.
class LevelManager final : public engine::Component {
 public:
  static inline LevelManager* Instance = nullptr;

  /// The root of the layout placed for the current level; null before the first level start.
  engine::Ref<LevelEditorHandler> CurrentLevelEditorHandler;
  Level currentLevel;
  /// Authored catalogue, in authored order.
  std::vector<Level> levels;
  /// Authored second catalogue, used only by `GenerateLevel(level, 1)`.
  std::vector<Level> newLevels;
  engine::Required<LevelStartAnimationController> _levelStartAnimationController{
      this, "_levelStartAnimationController"};
  /// Active exactly when the current layout has an active chained goal.
  engine::Optional<engine::Transform> light{this, "light"};
  /// What the layout's fixed obstacles are copied from.
  ObstacleTemplates obstacleTemplates;
  /// What the layout's chains are made of.
  engine::Optional<ChainTemplates> _chainTemplates{this, "_chainTemplates"};

  /// The current layout's chained goal icons; empty without a level manager or a layout.
  static const std::vector<GoalImageHandler*>& CurrentLevelGoalImageHandlers();

  /// `levels` ordered by `levelData.Order`, stable.
  std::vector<Level> GetLevels() const;
  /// Remote play order by position, and the looping bounds into `CanvasController`. The remote
  /// record carries no level order or bounds yet, so this changes nothing for now.
  void UpdateLevelsFromRemoteConfig(const RemoteConfig& remoteConfig);
  /// Starts `level`: layout, pools, templates, goals, moves, mission start, HUD entrance, and the
  /// first piece 2 s later. `levelIndex` 1 takes the matching entry of `newLevels` instead.
  void GenerateLevel(const Level& level, int levelIndex);
  /// 2 s of game time, then the spawner's first piece; then the drag tutorial while the saved
  /// "Tutorial" reads 0.
  engine::Routine SpawnNewCircleDelay();
  /// Creates the layout root "LevelObstacles" (with its `LevelEditorHandler`) at the scene root,
  /// replacing an earlier one, places the layout's chains and sets `light` by them.
  void InstantiateObstacles();
  /// The active flag of `light`'s object; false without one. Read by the hammer.
  bool HasLight() const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
