#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace game {

/// The tuning of the streak-based move adjustment and lose-streak help. The defaults are those
/// of a new record.
struct DifficultyParametersSO {
  /// The most moves one of `MoveAdjustedValues` takes away.
  static constexpr int kLargestMoveCut = 99;

  bool HasDifficultyAdjuster = false;  ///< while false, finished levels change nothing
  int FirstLevel = 0;                 ///< streaks count once the completed-level count reaches this
  int LoseStreakCountToProtocol = 2;  ///< consecutive losses from which the help is on
  std::array<int, 4> WinStreakLimits = {2, 3, 4, 5};
  /// Each from -`kLargestMoveCut` to 0.
  std::array<int, 4> MoveAdjustedValues = {0, -1, -2, -3};
  float HelpPossibilityPercentage = 70;  ///< percent chance the help applies to a piece
  int ObjectCountToCheck = 4;            ///< top pieces whose colours the help considers
};

/// Reads content/difficulty.json; absent fields keep their defaults. On failure returns false,
/// sets `error` to one line naming the file and field, and leaves `out` untouched.
bool LoadDifficultyParameters(const std::filesystem::path& file, DifficultyParametersSO& out,
                              std::string& error);
/// The same from text; `fileName` only names the source in the error line.
bool ParseDifficultyParameters(std::string_view text, std::string_view fileName,
                               DifficultyParametersSO& out, std::string& error);

}  // namespace game
