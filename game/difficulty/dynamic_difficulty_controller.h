#pragma once

#include "engine/scene/component.h"
#include "game/core/difficulty_parameters_so.h"

namespace game {

/// Counts the player's consecutive wins and losses across runs and turns them into a move
/// adjustment for the next level (0 or less, fewer moves on a winning streak) and a lose-streak
/// help flag for colour choice. Tuned by a `DifficultyParametersSO` record. One live instance,
/// published when it is created; creating it also writes its five saved values, so that every
/// one of their keys exists from the first start.
///
/// Each saved value has a property that reads the store (a missing key reads as 0) and a setter
/// that saves at once. Finishes are counted against `CanvasController::CurrentLevel()`; without a
/// live `CanvasController` they change nothing.
class DynamicDifficultyController : public engine::Component {
 public:
  /// The live controller, or nullptr when there is none.
  static inline DynamicDifficultyController* instance = nullptr;

  explicit DynamicDifficultyController(DifficultyParametersSO difficultyParameters = {})
      : _difficultyParameters(difficultyParameters) {}

  const DifficultyParametersSO& DifficultyParameters() const { return _difficultyParameters; }

  /// Consecutive counted wins ("DD_WinStreakCount").
  int WinStreakCount() const;
  void SetWinStreakCount(int value);
  /// Consecutive counted losses ("DD_LoseStreakCount").
  int LoseStreakCount() const;
  void SetLoseStreakCount(int value);
  /// Moves to add to the level about to be played, 0 or less ("DD_MoveAdjusted").
  int MoveAdjusted() const;
  void SetMoveAdjusted(int value);
  /// 1 while the lose-streak help is on, else 0 ("DD_LoseStreakProtocol").
  int LoseStreakProtocol() const;
  void SetLoseStreakProtocol(int value);
  /// 1-based number of the level the move adjustment was last chosen for ("DD_LastPlayedLevel").
  int LastPlayedLevel() const;
  void SetLastPlayedLevel(int value);

  /// Counts a finished level. Call once per win, after the completed-level count has grown, and
  /// once per shown loss, with the count unchanged: the completed count + 1 is then the level
  /// played next. Does nothing while the adjuster is switched off or before its first level.
  void FinishLevel(bool isWin);
  /// Chooses the move adjustment once per level and sets the help flag; run by FinishLevel.
  void EvaluatePerformance();

  void Awake() override;
  void OnDestroy() override;

 private:
  DifficultyParametersSO _difficultyParameters;
  // Copies of the saved values; the store stays the truth for reads.
  int _winStreakCount = 0;
  int _loseStreakCount = 0;
  int _moveAdjusted = 0;
  int _loseStreakProtocol = 0;
  int _lastPlayedLevel = 0;
};

}  // namespace game
