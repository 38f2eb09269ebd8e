#pragma once

#include "engine/scene/component.h"

namespace game {

/// The counters of one level for the performance-based adjuster: moves, mistakes, retries and
/// the time it took. One live instance, published when it is created. Nothing in the level flow
/// feeds it; whoever plays the level calls its operations.
class PerformanceTracker : public engine::Component {
 public:
  static inline PerformanceTracker* instance = nullptr;

  /// The level's move budget; expected above 0 (with 0 both rates are not numbers).
  int totalMoves = 0;
  int movesUsed = 0;
  int retries = 0;
  int mistakes = 0;
  float completionTime = 0;  ///< seconds of game time from the start to CompleteLevel
  float startTime = 0;       ///< game time at the start
  bool isWin = false;

  void UpdateMove() { ++movesUsed; }
  void UpdateMistake() { ++mistakes; }
  /// Notes the seconds the level took.
  void CompleteLevel();
  /// Starts the counters of another attempt and counts the retry.
  void RetryLevel();
  /// Zeroes the moves, mistakes and time.
  void ResetTracker();
  /// 1 - mistakes / totalMoves.
  float GetSuccessRate() const;
  /// movesUsed / totalMoves.
  float GetMoveEfficiency() const;

  void Awake() override;
  /// Starts the counting: zero moves, mistakes and time from now.
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
