#include "game/core/remote_config.h"

#include "game/core/detail/json_reader.h"
#include "game/core/level.h"

namespace game {

using detail::Expect;
using detail::Json;
using detail::JsonObject;

namespace {

RemoteConfig ReadRemoteConfig(const Json& json, int levelCount) {
  const JsonObject obj(json, "", {"MaxLevel", "LoopStartLevel", "LevelRewardPrice", "Levels"});
  RemoteConfig c;
  const int last = levelCount - 1;
  const std::string levels = "a level index from 0 to " + std::to_string(last);
  c.MaxLevel = last;
  if (const Json* max = obj.Optional("MaxLevel")) {
    c.MaxLevel = detail::ReadInt(*max, "MaxLevel");
    Expect(c.MaxLevel >= 0 && c.MaxLevel <= last, "MaxLevel", levels + " (the last level)",
           std::to_string(c.MaxLevel));
  }
  c.LoopStartLevel = c.MaxLevel;
  if (const Json* loop = obj.Optional("LoopStartLevel")) {
    c.LoopStartLevel = detail::ReadInt(*loop, "LoopStartLevel");
    Expect(c.LoopStartLevel >= 0 && c.LoopStartLevel <= c.MaxLevel, "LoopStartLevel",
           "a level index from 0 to MaxLevel (" + std::to_string(c.MaxLevel) + ")",
           std::to_string(c.LoopStartLevel));
  }
  // Booster prices are a few times the reward, and coins add up in a float.
  if (const Json* reward = obj.Optional("LevelRewardPrice"))
    c.LevelRewardPrice = detail::ReadInt(*reward, "LevelRewardPrice", {0, 10000, "coins"});
  if (const Json* list = obj.Optional("Levels")) {
    const Json& entries = detail::ReadArray(*list, "Levels");
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const JsonObject entry(entries[i], detail::Index("Levels", i), {"ID", "Order"});
      c.Levels.push_back({detail::ReadInt(entry.Required("ID"), entry.PathOf("ID"),
                                          {0, kMaxLevelOrder, "a level id"}),
                          detail::ReadInt(entry.Required("Order"), entry.PathOf("Order"),
                                          {0, kMaxLevelOrder, "an Order"})});
    }
  }
  return c;
}

}  // namespace

bool ParseRemoteConfig(std::string_view text, std::string_view fileName, int levelCount,
                       RemoteConfig& out, std::string& error) {
  return detail::LoadRecord(
      fileName, [&] { return detail::ParseText(text); },
      [levelCount](const Json& json) { return ReadRemoteConfig(json, levelCount); }, out, error);
}

bool LoadRemoteConfig(const std::filesystem::path& file, int levelCount, RemoteConfig& out,
                      std::string& error) {
  return detail::LoadRecord(
      file.generic_string(), [&] { return detail::ParseFile(file); },
      [levelCount](const Json& json) { return ReadRemoteConfig(json, levelCount); }, out, error);
}

}  // namespace game
