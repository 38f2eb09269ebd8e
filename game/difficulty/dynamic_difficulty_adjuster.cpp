/*
 * Keeps a move multiplier and two rating streaks in the player preferences and scales move counts
 * by that multiplier. AdjustDifficulty reads the three values from the store, lets AfterRating
 * work out the next state and writes all three back. The scaling methods only read the multiplier,
 * so a new rating shows in them from their next call on.
 */
#include "game/difficulty/dynamic_difficulty_adjuster.h"

#include "engine/core/log.h"
#include "engine/store/player_prefs.h"
#include "game/core/saved_value.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

constexpr const char* kMultiplierKey = "DifficultyMultiplier";
constexpr const char* kConsecutiveGoodKey = "ConsecutiveGood";
constexpr const char* kConsecutivePoorKey = "ConsecutivePoor";
constexpr float kFirstMultiplier = 1;
/// A run of three moves the multiplier by a tenth: a thousand runs either way are past any player.
constexpr SavedRange<float> kMultiplierRange{-100, 100};
/// The most an adjusted move count moves away from the count it adjusts.
constexpr int kMaximumMoveChange = 15;
constexpr int kFewestMoves = 10;

}  // namespace

float DynamicDifficultyAdjuster::DifficultyMultiplier() const {
  return SavedFloat(kMultiplierKey, kFirstMultiplier, kMultiplierRange);
}
void DynamicDifficultyAdjuster::SetDifficultyMultiplier(float value) {
  _difficultyMultiplier = value;
  engine::PlayerPrefs::SetFloat(kMultiplierKey, value);
}

int DynamicDifficultyAdjuster::ConsecutiveGood() const {
  return SavedInt(kConsecutiveGoodKey, 0, kSavedCount);
}
void DynamicDifficultyAdjuster::SetConsecutiveGood(int value) {
  _consecutiveGood = value;
  engine::PlayerPrefs::SetInt(kConsecutiveGoodKey, value);
}

int DynamicDifficultyAdjuster::ConsecutivePoor() const {
  return SavedInt(kConsecutivePoorKey, 0, kSavedCount);
}
void DynamicDifficultyAdjuster::SetConsecutivePoor(int value) {
  _consecutivePoor = value;
  engine::PlayerPrefs::SetInt(kConsecutivePoorKey, value);
}

void DynamicDifficultyAdjuster::Awake() {
  instance = this;
  SetDifficultyMultiplier(DifficultyMultiplier());
  SetConsecutiveGood(ConsecutiveGood());
  SetConsecutivePoor(ConsecutivePoor());
}

void DynamicDifficultyAdjuster::OnDestroy() {
  // Only the published instance clears the pointer, so destroying an older adjuster after a newer
  // one has woken leaves the newer one published.
  if (instance == this) instance = nullptr;
}

int DynamicDifficultyAdjuster::GetAdjustedMoveCount(int currentMoveCount) const {
  // With a multiplier of 0.5, 40 moves scale to 20 and the clamp lifts that to 25; with 0.9 they
  // scale to 36, which passes unchanged.
  return std::clamp(ScaleMoves(DifficultyMultiplier(), currentMoveCount),
                    currentMoveCount - kMaximumMoveChange, currentMoveCount + kMaximumMoveChange);
}

PerformanceEvaluator::PlayerSkillLevel DynamicDifficultyAdjuster::GetPlayerSkillLevel() const {
  const PerformanceEvaluator* rater = evaluator.get();
  return rater ? rater->EvaluatePerformance() : PlayerSkillLevel::Poor;
}

void DynamicDifficultyAdjuster::AdjustDifficulty() {
  // This check has to come first: GetPlayerSkillLevel answers Poor without an evaluator, and that
  // would be counted into the Poor streak.
  if (!evaluator.get()) return;
  const DifficultyRuns runs = AfterRating(
      {DifficultyMultiplier(), ConsecutiveGood(), ConsecutivePoor()}, GetPlayerSkillLevel());
  SetConsecutiveGood(runs.consecutiveGood);
  SetConsecutivePoor(runs.consecutivePoor);
  SetDifficultyMultiplier(runs.multiplier);
}

void DynamicDifficultyAdjuster::IncreaseDifficulty() {
  // With a multiplier of 0.9 a base of 20 becomes 18, while a base of 10 would become 9 and is
  // held at 10. The result replaces the base, so repeated calls compound.
  baseMoveCount = std::max(kFewestMoves, ScaleMoves(DifficultyMultiplier(), baseMoveCount));
  engine::Log::Info("Zorluk arttırıldı! Yeni hamle sayısı: " + std::to_string(baseMoveCount));
}

void DynamicDifficultyAdjuster::DecreaseDifficulty() {
  baseMoveCount = ScaleMoves(DifficultyMultiplier(), baseMoveCount);
  engine::Log::Info("Zorluk düşürüldü! Yeni hamle sayısı: " + std::to_string(baseMoveCount));
}

}  // namespace game
