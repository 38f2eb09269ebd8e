/*
 * Feeds the wired tracker's win flag and its two rates into RatePerformance, so a rating reflects
 * the counters at the moment of the call.
 */
#include "game/difficulty/performance_evaluator.h"

#include "game/difficulty/performance_tracker.h"

namespace game {

PerformanceEvaluator::PlayerSkillLevel PerformanceEvaluator::EvaluatePerformance() const {
  const PerformanceTracker* tracker = performanceTracker.get();
  if (!tracker) return PlayerSkillLevel::Poor;
  return RatePerformance(tracker->isWin, tracker->GetSuccessRate(), tracker->GetMoveEfficiency());
}

}  // namespace game
