/*
 * Turns level results into saved win and lose streaks, and the streaks into a move adjustment and
 * a help switch for the next level. FinishLevel must write the streaks before it runs
 * EvaluatePerformance, which reads them back from the store. The saved level number limits the
 * adjustment to one choice per level, while the help switch is worked out again at every counted
 * finish.
 */
#include "game/difficulty/dynamic_difficulty_controller.h"

#include "engine/store/player_prefs.h"
#include "game/core/saved_value.h"
#include "game/ui/canvas_controller.h"

namespace game {
namespace {

constexpr const char* kWinStreakCountKey = "DD_WinStreakCount";
constexpr const char* kLoseStreakCountKey = "DD_LoseStreakCount";
constexpr const char* kMoveAdjustedKey = "DD_MoveAdjusted";
constexpr const char* kLoseStreakProtocolKey = "DD_LoseStreakProtocol";
constexpr const char* kLastPlayedLevelKey = "DD_LastPlayedLevel";
constexpr int kFirstLastPlayedLevel = 1;
constexpr SavedRange<int> kMoveAdjustedRange{-DifficultyParametersSO::kLargestMoveCut, 0};
// The number saved is the completed count + 1, so the range ends one above the largest saved
// count.
constexpr SavedRange<int> kLastPlayedLevelRange{kFirstLastPlayedLevel, kSavedCount.max + 1};

}  // namespace

int DynamicDifficultyController::WinStreakCount() const {
  return SavedInt(kWinStreakCountKey, 0, kSavedCount);
}
void DynamicDifficultyController::SetWinStreakCount(int value) {
  _winStreakCount = value;
  engine::PlayerPrefs::SetInt(kWinStreakCountKey, value);
}

int DynamicDifficultyController::LoseStreakCount() const {
  return SavedInt(kLoseStreakCountKey, 0, kSavedCount);
}
void DynamicDifficultyController::SetLoseStreakCount(int value) {
  _loseStreakCount = value;
  engine::PlayerPrefs::SetInt(kLoseStreakCountKey, value);
}

int DynamicDifficultyController::MoveAdjusted() const {
  return SavedInt(kMoveAdjustedKey, 0, kMoveAdjustedRange);
}
void DynamicDifficultyController::SetMoveAdjusted(int value) {
  _moveAdjusted = value;
  engine::PlayerPrefs::SetInt(kMoveAdjustedKey, value);
}

int DynamicDifficultyController::LoseStreakProtocol() const {
  return SavedInt(kLoseStreakProtocolKey, 0, kSavedSwitch);
}
void DynamicDifficultyController::SetLoseStreakProtocol(int value) {
  _loseStreakProtocol = value;
  engine::PlayerPrefs::SetInt(kLoseStreakProtocolKey, value);
}

int DynamicDifficultyController::LastPlayedLevel() const {
  return SavedInt(kLastPlayedLevelKey, kFirstLastPlayedLevel, kLastPlayedLevelRange);
}
void DynamicDifficultyController::SetLastPlayedLevel(int value) {
  _lastPlayedLevel = value;
  engine::PlayerPrefs::SetInt(kLastPlayedLevelKey, value);
}

void DynamicDifficultyController::Awake() {
  instance = this;
  SetWinStreakCount(WinStreakCount());
  SetLoseStreakCount(LoseStreakCount());
  SetMoveAdjusted(MoveAdjusted());
  SetLoseStreakProtocol(LoseStreakProtocol());
  SetLastPlayedLevel(LastPlayedLevel());
}

void DynamicDifficultyController::OnDestroy() {
  // A controller that is no longer the published one must not clear the pointer, or it would hide
  // its successor.
  if (instance == this) instance = nullptr;
}

void DynamicDifficultyController::FinishLevel(bool isWin) {
  const CanvasController* canvas = CanvasController::instance;
  // Returning here leaves both streaks untouched, so finishes before the first level neither
  // lengthen nor break a streak.
  if (!_difficultyParameters.HasDifficultyAdjuster || !canvas ||
      canvas->CurrentLevel() < _difficultyParameters.FirstLevel) {
    return;
  }
  if (isWin) {
    // The winning side grows and the other is zeroed, so after a counted finish at most one of the
    // two streaks is above 0.
    SetWinStreakCount(WinStreakCount() + 1);
    SetLoseStreakCount(0);
  } else {
    SetLoseStreakCount(LoseStreakCount() + 1);
    SetWinStreakCount(0);
  }
  EvaluatePerformance();
}

void DynamicDifficultyController::EvaluatePerformance() {
  const CanvasController* canvas = CanvasController::instance;
  if (!canvas) return;
  // Winning level 12 leaves the completed count at 12, so next is 13 and an adjustment is chosen
  // for it. Losing level 13 leaves the count at 12, so next is 13 again and the choice below is
  // skipped.
  const int next = canvas->CurrentLevel() + 1;
  // The adjustment is chosen once per level, at the finish that leads to it: retries of the
  // same level keep it even though their losses reset the win streak.
  if (LastPlayedLevel() != next) {
    // For example, with limits 0, 2, 4 and 6, a streak of 4 takes the third value and one of 9 the
    // last, while a streak of 3 matches nothing and keeps the saved adjustment.
    const int w = WinStreakCount();
    const auto& limits = _difficultyParameters.WinStreakLimits;
    const auto& values = _difficultyParameters.MoveAdjustedValues;
    // The middle limits are exact matches; limits with gaps leave the adjustment as it was.
    if (w <= limits[0]) {
      SetMoveAdjusted(values[0]);
    } else if (w == limits[1]) {
      SetMoveAdjusted(values[1]);
    } else if (w == limits[2]) {
      SetMoveAdjusted(values[2]);
    } else if (w >= limits[3]) {
      SetMoveAdjusted(values[3]);
    }
    // Saved even when no limit matched, so that a retry of this level does not choose again.
    SetLastPlayedLevel(next);
  }
  // This stands outside the once-per-level block because losses on the same level must be able to
  // switch the help on: with a threshold of 3, the first two losses write 0 and the third writes
  // 1.
  SetLoseStreakProtocol(LoseStreakCount() >= _difficultyParameters.LoseStreakCountToProtocol ? 1
                                                                                             : 0);
}

}  // namespace game
