#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/difficulty/performance_evaluator.h"

namespace game {

/// The simple adjuster: nudges a base move count by 2 after each rated level, fewer moves after
/// a Good one, more after a Poor one. Nothing in the level flow calls it.
class DifficultyAdjuster : public engine::Component {
 public:
  engine::Required<PerformanceEvaluator> evaluator{this, "evaluator"};
  int baseMoveCount = 20;

  /// Applies the evaluator's rating; does nothing without an evaluator.
  void AdjustDifficulty();
  /// Two moves fewer.
  void IncreaseDifficulty();
  /// The moves stay.
  void MaintainDifficulty();
  /// Two moves more.
  void DecreaseDifficulty();
};

}  // namespace game
