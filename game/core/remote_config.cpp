/*
 * Builds a RemoteConfig by laying the keys found in a JSON object over a base record. One reader
 * serves the three entry points, which differ in the source of the JSON, the base and whether a
 * level count is given. Shipped text and files start from the field defaults and have their loop
 * bounds checked against the catalogue, while fetched text starts from the caller's current record
 * and skips that check. Each entry point hands detail::LoadRecord a parse step and a read step.
 */
#include "game/core/remote_config.h"

#include "game/core/detail/json_reader.h"
#include "game/core/level.h"

#include <optional>

namespace game {

using detail::Expect;
using detail::Json;
using detail::JsonObject;

namespace {

/// Reads the keys present over `c`. With a catalogue size the loop bounds must fit it.
RemoteConfig ReadRemoteConfig(const Json& json, RemoteConfig c, std::optional<int> levelCount) {
  const JsonObject obj(json, "",
                       {"MaxLevel", "LoopStartLevel", "LevelRewardPrice", "LevelRewardMultiplier",
                        "HammerMultiplier", "RainbowMultiplier", "BombMultiplier",
                        "PlaneMultiplier", "Levels", "LevelIndex"});
  // The result tells whether the key was present, which the value cannot: a given 10 looks the
  // same as the default 10.
  const auto read = [&obj](std::string_view key, int& field) {
    const Json* value = obj.Optional(key);
    if (value) field = detail::ReadInt(*value, obj.PathOf(key));
    return value != nullptr;
  };
  const bool maxGiven = read("MaxLevel", c.MaxLevel);
  const bool loopGiven = read("LoopStartLevel", c.LoopStartLevel);
  if (levelCount) {
    const int last = *levelCount - 1;
    // MaxLevel must be settled first, since an absent LoopStartLevel copies it. With 40 levels, an
    // empty object gives 39 and 39, and a lone MaxLevel of 20 gives 20 and 20.
    if (!maxGiven) c.MaxLevel = last;
    if (!loopGiven) c.LoopStartLevel = c.MaxLevel;
    // With a count of 0, last is -1 and no MaxLevel can meet this condition.
    Expect(c.MaxLevel >= 0 && c.MaxLevel <= last, "MaxLevel",
           "a level index from 0 to " + std::to_string(last) + " (the last level)",
           std::to_string(c.MaxLevel));
    Expect(c.LoopStartLevel >= 0 && c.LoopStartLevel <= c.MaxLevel, "LoopStartLevel",
           "a level index from 0 to MaxLevel (" + std::to_string(c.MaxLevel) + ")",
           std::to_string(c.LoopStartLevel));
  }
  // Booster prices are a few times the reward, and coins add up in a float.
  if (const Json* reward = obj.Optional("LevelRewardPrice")) {
    c.LevelRewardPrice = detail::ReadInt(*reward, "LevelRewardPrice",
                                         {0, RemoteConfig::kMaxLevelRewardPrice, "coins"});
  }
  for (const auto& [key, field] : {std::pair{"LevelRewardMultiplier", &c.LevelRewardMultiplier},
                                   std::pair{"HammerMultiplier", &c.HammerMultiplier},
                                   std::pair{"RainbowMultiplier", &c.RainbowMultiplier},
                                   std::pair{"BombMultiplier", &c.BombMultiplier},
                                   std::pair{"PlaneMultiplier", &c.PlaneMultiplier}}) {
    read(key, *field);
  }
  if (const Json* list = obj.Optional("Levels")) {
    const Json& entries = detail::ReadArray(*list, "Levels");
    // A given list replaces the base's list whole, so an empty array leaves no entries; without
    // the key the base's list stays.
    c.Levels.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const JsonObject entry(entries[i], detail::Index("Levels", i), {"ID", "Order"});
      c.Levels.push_back({detail::ReadInt(entry.Required("ID"), entry.PathOf("ID"),
                                          {0, kMaxLevelOrder, "a level id"}),
                          detail::ReadInt(entry.Required("Order"), entry.PathOf("Order"),
                                          {0, kMaxLevelOrder, "an Order"})});
    }
  }
  read("LevelIndex", c.LevelIndex);
  return c;
}

}  // namespace

bool ParseRemoteConfig(std::string_view text, std::string_view fileName, int levelCount,
                       RemoteConfig& out, std::string& error) {
  return detail::LoadRecord(
      fileName, [&] { return detail::ParseText(text); },
      [levelCount](const Json& json) { return ReadRemoteConfig(json, {}, levelCount); }, out,
      error);
}

bool LoadRemoteConfig(const std::filesystem::path& file, int levelCount, RemoteConfig& out,
                      std::string& error) {
  return detail::LoadRecord(
      file.generic_string(), [&] { return detail::ParseFile(file); },
      [levelCount](const Json& json) { return ReadRemoteConfig(json, {}, levelCount); }, out,
      error);
}

bool ParseFetchedRemoteConfig(std::string_view text, std::string_view source, RemoteConfig& record,
                              std::string& error) {
  // The record is both base and target. The reader takes its base by value, so a field that fails
  // halfway through leaves no partial changes in the caller's record.
  return detail::LoadRecord(
      source, [&] { return detail::ParseText(text); },
      [&record](const Json& json) { return ReadRemoteConfig(json, record, std::nullopt); }, record,
      error);
}

}  // namespace game
