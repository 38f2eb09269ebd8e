/*
 * Reads the difficulty record from JSON text or a file into a local record that starts from its
 * defaults, so a field left out keeps its default. Both entry points hand a parse step and the
 * same reader to LoadRecord, which turns a thrown error into the error line and assigns the result
 * only on success. One unknown key or value out of bounds refuses the whole record.
 */
#include "game/core/difficulty_parameters_so.h"

#include "game/core/detail/json_reader.h"

namespace game {

using detail::Expect;
using detail::Json;
using detail::JsonObject;

namespace {

// Streaks and the top pieces looked at: more than a player or a pile comes near. Moves are only
// taken, at most as many as a level shows.
constexpr detail::Bounds kStreak{0, 100, "a streak"};
constexpr detail::Bounds kMoveChange{-DifficultyParametersSO::kLargestMoveCut, 0, "a move change"};
constexpr int kMaxLevelIndex = 9999;

// An absent key gives the fallback whole; a present one must hold exactly four integers within the
// bounds, as missing entries are not filled in one by one. [0, -1, -2] is refused for having 3
// entries.
std::array<int, 4> ReadFour(const JsonObject& obj, std::string_view key,
                            const detail::Bounds& bounds, std::array<int, 4> fallback) {
  const Json* value = obj.Optional(key);
  if (value == nullptr) return fallback;
  const std::string path = obj.PathOf(key);
  const Json& list = detail::ReadArray(*value, path);
  Expect(list.size() == 4, path, "4 entries", std::to_string(list.size()));
  std::array<int, 4> out{};
  for (std::size_t i = 0; i < 4; ++i)
    out[i] = detail::ReadInt(list[i], detail::Index(path, i), bounds);
  return out;
}

DifficultyParametersSO ReadDifficulty(const Json& json) {
  const JsonObject obj(
      json, "",
      {"HasDifficultyAdjuster", "FirstLevel", "LoseStreakCountToProtocol", "WinStreakLimits",
       "MoveAdjustedValues", "HelpPossibilityPercentage", "ObjectCountToCheck"});
  DifficultyParametersSO p;
  if (const Json* on = obj.Optional("HasDifficultyAdjuster"))
    p.HasDifficultyAdjuster = detail::ReadBool(*on, "HasDifficultyAdjuster");
  p.FirstLevel = detail::ReadOptionalInt(obj, "FirstLevel", {0, kMaxLevelIndex, "a level index"},
                                         p.FirstLevel);
  p.LoseStreakCountToProtocol =
      detail::ReadOptionalInt(obj, "LoseStreakCountToProtocol", {1, kStreak.max, kStreak.what},
                              p.LoseStreakCountToProtocol);

  p.WinStreakLimits = ReadFour(obj, "WinStreakLimits", kStreak, p.WinStreakLimits);
  // Each limit must exceed the one before, so equal neighbours are refused: [2, 3, 3, 5] fails at
  // WinStreakLimits[2], where 3 is not above 3. The loop starts at 1 because the first limit has
  // none before it.
  for (std::size_t i = 1; i < 4; ++i) {
    const int v = p.WinStreakLimits[i];
    Expect(v > p.WinStreakLimits[i - 1], detail::Index("WinStreakLimits", i),
           "more than the limit before (" + std::to_string(p.WinStreakLimits[i - 1]) + ")",
           std::to_string(v));
  }
  p.MoveAdjustedValues = ReadFour(obj, "MoveAdjustedValues", kMoveChange, p.MoveAdjustedValues);
  if (const Json* help = obj.Optional("HelpPossibilityPercentage")) {
    p.HelpPossibilityPercentage =
        detail::ReadFloat(*help, "HelpPossibilityPercentage", detail::kPercentage);
  }
  // With no top piece to look at, the help would have no colour to offer.
  p.ObjectCountToCheck = detail::ReadOptionalInt(obj, "ObjectCountToCheck",
                                                 {1, 100, "a piece count"}, p.ObjectCountToCheck);
  return p;
}

}  // namespace

bool ParseDifficultyParameters(std::string_view text, std::string_view fileName,
                               DifficultyParametersSO& out, std::string& error) {
  // Parsing sits in a lambda so that it runs inside LoadRecord's try block; called here directly,
  // its FieldError would leave this function.
  return detail::LoadRecord(
      fileName, [&] { return detail::ParseText(text); }, ReadDifficulty, out, error);
}

bool LoadDifficultyParameters(const std::filesystem::path& file, DifficultyParametersSO& out,
                              std::string& error) {
  return detail::LoadRecord(
      file.generic_string(), [&] { return detail::ParseFile(file); }, ReadDifficulty, out, error);
}

}  // namespace game
