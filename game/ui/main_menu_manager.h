#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class StageLevelHandler;

/// The main menu's level path: `stageLevelCount` stages from the level last completed (item 0)
/// through the level to play next (item 1, focused) to the levels after it, and the advance
/// animation after a win. Runs on real time, since the main menu stands with game time stopped.
/// A step on a missing wire is skipped. One live instance, published when it is created.
class MainMenuManager final : public engine::Component {
 public:
  static inline MainMenuManager* instance = nullptr;

  /// Parent of the stage items; without it (or the template) no stage is made.
  engine::Required<engine::Transform> stageLevelContainer{this, "stageLevelContainer"};
  /// Template of one stage item (carries a StageLevelHandler); copies are made active.
  engine::Required<engine::GameObject> stageLevelPrefab{this, "stageLevelPrefab"};
  /// The stages made when the manager is created, index 0 at the start of the path.
  engine::WireList<StageLevelHandler> stageLevelHandlerList{this, "stageLevelHandlerList"};
  int stageLevelCount = 5;
  /// The path's content, moved to anchored y -740 by the advance animation.
  engine::Required<engine::RectTransform> scrollRect{this, "scrollRect"};
  /// The start button (its tap starts the next level through `CanvasController`).
  engine::Required<engine::Button> startButton{this, "startButton"};
  /// True while the advance animation's tweens run.
  bool hasAnimation = false;
  bool _isAnimationCompleted = true;

  /// False from the start of the advance animation until it has finished (it stays false when
  /// the menu is hidden during the animation).
  bool IsAnimationCompleted() const { return _isAnimationCompleted; }

  /// Numbers the stages from `CanvasController`'s progress: item i shows `CurrentLevel() + i`,
  /// item 1 focused, item 0 faded with its path segment filled. Nothing without a controller.
  void ShowStageLevelObjects();
  /// After a win, just before the main menu opens: fills item 1's path segment (0.7 s), moves
  /// the focus to item 2, scrolls the path (1 s), then shows the start button again; about 2.1 s
  /// of real time. Nothing while the manager is inactive: put it on an object that stays active
  /// while the menu panel is hidden, so that it is created with the scene and can animate.
  void StartAnimationInLevelCompleted();

  /// Publishes `instance` and makes the stages.
  void Awake() override;
  /// `ShowStageLevelObjects()`.
  void OnEnable() override;
  /// Hidden during the advance animation: its tweens and routines stop.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  StageLevelHandler* Item(int index) const;
  engine::Routine LevelCompletedAnimation();
};

}  // namespace game
