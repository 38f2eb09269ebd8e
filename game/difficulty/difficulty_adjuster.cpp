/*
 * Turns one rating from the wired evaluator into a step of two on the base move count, or leaves
 * the count alone for an Average rating.
 */
#include "game/difficulty/difficulty_adjuster.h"

#include "engine/core/log.h"

namespace game {
namespace {

constexpr int kMoveStep = 2;

}  // namespace

void DifficultyAdjuster::AdjustDifficulty() {
  const PerformanceEvaluator* rater = evaluator.get();
  if (!rater) return;
  switch (rater->EvaluatePerformance()) {
    case PlayerSkillLevel::Good:
      IncreaseDifficulty();
      break;
    case PlayerSkillLevel::Average:
      MaintainDifficulty();
      break;
    case PlayerSkillLevel::Poor:
      DecreaseDifficulty();
      break;
  }
}

void DifficultyAdjuster::IncreaseDifficulty() {
  // From the default of 20, one Good rating gives 18 moves, and a Poor one after it gives 20
  // again.
  baseMoveCount -= kMoveStep;
  engine::Log::Info("Zorluk arttırıldı!");
}

void DifficultyAdjuster::MaintainDifficulty() { engine::Log::Info("Zorluk sabit tutuldu."); }

void DifficultyAdjuster::DecreaseDifficulty() {
  baseMoveCount += kMoveStep;
  engine::Log::Info("Zorluk düşürüldü!");
}

}  // namespace game
