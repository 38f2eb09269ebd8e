#include "game/core/difficulty_parameters_so.h"

#include "game/core/detail/json_reader.h"

namespace game {

using detail::Expect;
using detail::Json;
using detail::JsonObject;

namespace {

int ReadIntAtLeast(const JsonObject& obj, std::string_view key, int minimum, int fallback) {
  const Json* value = obj.Optional(key);
  if (value == nullptr) return fallback;
  const int v = detail::ReadInt(*value, obj.PathOf(key));
  Expect(v >= minimum, obj.PathOf(key), std::to_string(minimum) + " or more", std::to_string(v));
  return v;
}

std::array<int, 4> ReadFour(const JsonObject& obj, std::string_view key,
                            std::array<int, 4> fallback) {
  const Json* value = obj.Optional(key);
  if (value == nullptr) return fallback;
  const std::string path = obj.PathOf(key);
  const Json& list = detail::ReadArray(*value, path);
  Expect(list.size() == 4, path, "4 entries", std::to_string(list.size()));
  std::array<int, 4> out{};
  for (std::size_t i = 0; i < 4; ++i) out[i] = detail::ReadInt(list[i], detail::Index(path, i));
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
  p.FirstLevel = ReadIntAtLeast(obj, "FirstLevel", 0, p.FirstLevel);
  p.LoseStreakCountToProtocol =
      ReadIntAtLeast(obj, "LoseStreakCountToProtocol", 1, p.LoseStreakCountToProtocol);

  p.WinStreakLimits = ReadFour(obj, "WinStreakLimits", p.WinStreakLimits);
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string at = detail::Index("WinStreakLimits", i);
    const int v = p.WinStreakLimits[i];
    Expect(v >= 0, at, "0 or more", std::to_string(v));
    if (i > 0) {
      Expect(v > p.WinStreakLimits[i - 1], at,
             "more than the limit before (" + std::to_string(p.WinStreakLimits[i - 1]) + ")",
             std::to_string(v));
    }
  }
  p.MoveAdjustedValues = ReadFour(obj, "MoveAdjustedValues", p.MoveAdjustedValues);
  for (std::size_t i = 0; i < 4; ++i) {
    const int v = p.MoveAdjustedValues[i];
    Expect(v <= 0, detail::Index("MoveAdjustedValues", i), "0 or less (moves are only taken)",
           std::to_string(v));
  }
  if (const Json* help = obj.Optional("HelpPossibilityPercentage")) {
    p.HelpPossibilityPercentage = detail::ReadFloat(*help, "HelpPossibilityPercentage");
    Expect(p.HelpPossibilityPercentage >= 0 && p.HelpPossibilityPercentage <= 100,
           "HelpPossibilityPercentage", "a percentage of 0 to 100",
           detail::FormatNumber(p.HelpPossibilityPercentage));
  }
  // With no top piece to look at, the help would have no colour to offer.
  p.ObjectCountToCheck = ReadIntAtLeast(obj, "ObjectCountToCheck", 1, p.ObjectCountToCheck);
  return p;
}

}  // namespace

bool ParseDifficultyParameters(std::string_view text, std::string_view fileName,
                               DifficultyParametersSO& out, std::string& error) {
  return detail::LoadRecord(
      fileName, [&] { return detail::ParseText(text); }, ReadDifficulty, out, error);
}

bool LoadDifficultyParameters(const std::filesystem::path& file, DifficultyParametersSO& out,
                              std::string& error) {
  return detail::LoadRecord(
      file.generic_string(), [&] { return detail::ParseFile(file); }, ReadDifficulty, out, error);
}

}  // namespace game
