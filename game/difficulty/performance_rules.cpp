/*
 * The rules behind the performance-based difficulty: rating a level, scaling a move count and
 * advancing the rating streaks. They work on their arguments alone and leave loading and saving to
 * the caller.
 */
#include "game/difficulty/performance_rules.h"

#include <cmath>

namespace game {
namespace {

constexpr float kGoodSuccessRate = 0.9f;
constexpr float kGoodMoveEfficiency = 0.9f;
constexpr float kAverageSuccessRate = 0.8f;
constexpr int kRunToAdjust = 3;
constexpr float kMultiplierStep = 0.1f;

}  // namespace

PlayerSkillLevel RatePerformance(bool isWin, float successRate, float moveEfficiency) {
  if (!isWin) return PlayerSkillLevel::Poor;
  // Both conditions must hold. With a budget of 20 and one mistake the success rate is 0.95: 18
  // moves used give an efficiency of 0.9 and a Good rating, 19 moves only an Average one.
  if (successRate > kGoodSuccessRate && moveEfficiency <= kGoodMoveEfficiency) {
    return PlayerSkillLevel::Good;
  }
  if (successRate > kAverageSuccessRate) return PlayerSkillLevel::Average;
  return PlayerSkillLevel::Poor;
}

// Halves go to the even neighbour: 0.5 x 5 is 2.5 and gives 2, 0.5 x 7 is 3.5 and gives 4.
int ScaleMoves(float multiplier, int moves) {
  // The default rounding mode rounds halves to even.
  return static_cast<int>(std::nearbyint(multiplier * static_cast<float>(moves)));
}

DifficultyRuns AfterRating(DifficultyRuns runs, PlayerSkillLevel rating) {
  switch (rating) {
    case PlayerSkillLevel::Poor:
      ++runs.consecutivePoor;
      runs.consecutiveGood = 0;
      break;
    case PlayerSkillLevel::Good:
      ++runs.consecutiveGood;
      runs.consecutivePoor = 0;
      break;
    case PlayerSkillLevel::Average:
      runs.consecutiveGood = 0;
      runs.consecutivePoor = 0;
      break;
  }
  // The run is zeroed when it moves the multiplier, so six Good ratings in a row take off two
  // steps, not four.
  if (runs.consecutiveGood >= kRunToAdjust) {
    runs.multiplier -= kMultiplierStep;
    runs.consecutiveGood = 0;
  } else if (runs.consecutivePoor >= kRunToAdjust) {
    runs.consecutivePoor = 0;
    runs.multiplier += kMultiplierStep;
  }
  return runs;
}

}  // namespace game
