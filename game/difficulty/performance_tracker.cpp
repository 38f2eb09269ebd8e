/*
 * Gathers the counters of one level and derives from them the two rates a rating needs. Start
 * notes the time that CompleteLevel later subtracts, so it has to run first.
 */
#include "game/difficulty/performance_tracker.h"

#include "engine/time/time.h"

namespace game {

void PerformanceTracker::Awake() { instance = this; }

void PerformanceTracker::Start() {
  ResetTracker();
  startTime = static_cast<float>(engine::Time::TimeSinceStart());
}

void PerformanceTracker::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PerformanceTracker::CompleteLevel() {
  completionTime = static_cast<float>(engine::Time::TimeSinceStart()) - startTime;
}

void PerformanceTracker::RetryLevel() {
  ResetTracker();
  // ResetTracker leaves the retries alone, so this count grows across attempts.
  ++retries;
}

void PerformanceTracker::ResetTracker() {
  movesUsed = 0;
  mistakes = 0;
  completionTime = 0;
}

float PerformanceTracker::GetSuccessRate() const {
  // The casts keep the division fractional: 2 mistakes on a budget of 20 give 0.9.
  return 1 - static_cast<float>(mistakes) / static_cast<float>(totalMoves);
}

float PerformanceTracker::GetMoveEfficiency() const {
  return static_cast<float>(movesUsed) / static_cast<float>(totalMoves);
}

}  // namespace game
