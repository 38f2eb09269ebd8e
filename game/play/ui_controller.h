#pragma once

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

#include <vector>

namespace engine {
class GameObject;
class HorizontalLayoutGroup;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GoalImageHandler;
class LimitLine;
class ObjectHandler;

/// The goal bar and the moves counter: builds the bar, computes and counts the moves, and decides
/// the win (every bar goal complete) and the fail by moves (last move used, board at rest).
/// One live instance.
class UIController final : public engine::Component {
 public:
  static inline UIController* instance = nullptr;

  engine::Required<engine::Transform> goalGrid{this, "goalGrid"};
  engine::Required<engine::HorizontalLayoutGroup> _gridLayoutGroup{this, "_gridLayoutGroup"};
  /// Goal icon template (inactive, carries a GoalImageHandler).
  engine::Required<GoalImageHandler> goalImage{this, "goalImage"};
  engine::Required<engine::Text> movesText{this, "movesText"};
  engine::Required<engine::GameObject> movesPanel{this, "movesPanel"};
  std::vector<GoalImageHandler*> goalImageHandlers;
  /// Left and right padding of the bar for 2, 3, 4 and 5 goals.
  std::vector<int> _paddingForGoals = {120, 80, 40, 10};
  bool isLevelCompleted = false;
  static inline engine::RoutineHandle PyhsicsStagnantCorotuine;
  int movesCount = 0;
  int _attentionMoveCount = 3;
  engine::Color _attentionColor{0.93f, 0.26f, 0.26f, 1};
  engine::Color _defaultColor{1, 1, 1, 1};
  /// Goal flights under way.
  int MovingToUICount = 0;
  engine::Required<LimitLine> limitLine{this, "limitLine"};
  bool hasMoveCount = true;
  int moveCountIndex = 1;
  engine::Required<engine::RectTransform> restart{this, "restart"};
  engine::Required<engine::RectTransform> settings{this, "settings"};

  /// The level's moves from the spawn plan's total `base`, the level's `moveCountThreshold`
  /// (percent of extra moves) and the difficulty's `adjustment` (0 or negative): base plus
  /// ceil(base x threshold / 100) plus the adjustment, or only base when that bonus is smaller
  /// than the adjustment's size.
  static int CalculateMoves(int base, int threshold, int adjustment);

  /// Level start, once: one icon per goal of the current level under `goalGrid`, the bar's
  /// paddings, and the layout group switched off at the end of the frame.
  /// The live goal bar's icons; empty without a controller.
  static const std::vector<GoalImageHandler*>& CurrentGoalImageHandlers();

  void SetGoals();
  /// Level start, after SetGoals and after the spawner has its templates: adds the level's moves.
  void SetMoveCount();
  /// A drop (-1), a moves continue (+moves) or the initial moves. With the limit on the count
  /// stops at 0 and starts the last-move wait.
  void AddMovesCount(int add);
  /// The last-move wait on or off, the booster buttons off for it; a call that would not change
  /// it does nothing.
  void ToggleCheckingLine(bool active);
  /// After a goal count changed: wins once every goal-bar icon is complete.
  void CheckLevelComplete();
  /// The icons a burst part counts for: goal bar matches, then chained icon matches.
  std::vector<GoalImageHandler*> GetGoalImageHandlers(const ObjectHandler& part) const;
  /// The icons of `searchIn`, in order, that `part` counts for: by colour (Default and Rainbow
  /// parts; Rainbow goals take every colour) or by kind.
  static std::vector<GoalImageHandler*> FindMachingGoalHandlers(
      const ObjectHandler& part, const std::vector<GoalImageHandler*>& searchIn);
  /// The counter in the attention colour, pulsing to 1.3 and back (0.6 s each way).
  void ShowNoticeToMoveCount();
  void HideNoticeToMoveCount();
  /// Without the move limit: the restart and settings buttons take the counter's place.
  void SetRectTransformsInNoMoveCount();
  engine::Routine DisableLayoutGroup();

  void Awake() override;
  void OnDestroy() override;

  /// Moves spent by drops in this level.
  int UsedMovesCount() const { return _usedMovesCount; }

 private:
  int _usedMovesCount = 0;
  engine::Routine WaitTillPyhsicsStagnant();
  /// Whether the last-move label is showing; without a label, whether the wait is on.
  bool IsCheckingLastMove() const;

  bool _checkingLastMove = false;
};

}  // namespace game
