#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/difficulty/performance_evaluator.h"

namespace game {

/// Scales move counts by a saved multiplier that falls after three Good levels in a row and rises
/// after three Poor ones (AfterRating). One live instance, published when it is created; creating
/// it also writes its three saved values, so that their keys exist from the first start. Nothing
/// in the level flow calls it.
///
/// Each saved value has a property that reads the store and a setter that saves at once.
class DynamicDifficultyAdjuster : public engine::Component {
 public:
  static inline DynamicDifficultyAdjuster* instance = nullptr;

  engine::Required<PerformanceEvaluator> evaluator{this, "evaluator"};
  /// The move count IncreaseDifficulty and DecreaseDifficulty scale.
  int baseMoveCount = 20;

  /// The factor applied to move counts ("DifficultyMultiplier", 1 when missing).
  float DifficultyMultiplier() const;
  void SetDifficultyMultiplier(float value);
  /// Good ratings in a row ("ConsecutiveGood").
  int ConsecutiveGood() const;
  void SetConsecutiveGood(int value);
  /// Poor ratings in a row ("ConsecutivePoor").
  int ConsecutivePoor() const;
  void SetConsecutivePoor(int value);

  /// `currentMoveCount` scaled by the multiplier (ScaleMoves), kept within 15 of it.
  int GetAdjustedMoveCount(int currentMoveCount) const;
  /// The evaluator's rating; Poor without an evaluator.
  PerformanceEvaluator::PlayerSkillLevel GetPlayerSkillLevel() const;
  /// Counts the evaluator's rating into the runs and moves the multiplier after a run of three.
  /// Does nothing without an evaluator.
  void AdjustDifficulty();
  /// Scales `baseMoveCount` by the multiplier, to no fewer than 10 moves, and logs it.
  void IncreaseDifficulty();
  /// Scales `baseMoveCount` by the multiplier and logs it.
  void DecreaseDifficulty();

  void Awake() override;
  void OnDestroy() override;

 private:
  // Copies of the saved values; the store stays the truth for reads.
  float _difficultyMultiplier = 1;
  int _consecutiveGood = 0;
  int _consecutivePoor = 0;
};

}  // namespace game
