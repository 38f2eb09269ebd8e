/*
 * Reads the booster records from JSON and checks them first one by one, then against each other.
 * `ReadBooster` validates a single record; `ReadBoosters` then refuses repeated boosters and
 * repeated saved key names, and finally any booster without a record. The caller supplies the
 * number of levels, which limits the unlock level. Both public functions pass the same reader to
 * `LoadRecord` and differ only in the source of the JSON.
 */
#include "game/core/booster_settings.h"

#include "game/core/detail/json_reader.h"

#include <algorithm>

namespace game {

using detail::Expect;
using detail::Json;
using detail::JsonObject;

namespace {

// Builds "Hammer, ColorfulBall, BombBall, Plane" for error messages from the enumeration's own
// name table, so the messages follow that table.
std::string PowerUpNames() {
  std::string out;
  for (const std::string_view name : EnumNames<PowerUpType>()) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

std::string ReadText(const JsonObject& obj, std::string_view key) {
  const std::string path = obj.PathOf(key);
  std::string text = detail::ReadString(obj.Required(key), path);
  Expect(!text.empty(), path, "a text that is not empty", detail::Quoted(text));
  return text;
}

BoosterSettings ReadBooster(const Json& json, const std::string& path, int levelCount) {
  const JsonObject obj(json, path,
                       {"PowerUpType", "Level", "Count", "UnlockedTitle", "UnlockedInfo",
                        "PanelHasKeyName", "CountHasKeyName"});
  BoosterSettings b;
  const std::string typePath = obj.PathOf("PowerUpType");
  const std::string name = detail::ReadString(obj.Required("PowerUpType"), typePath);
  const std::optional<PowerUpType> type = PowerUpTypeFromName(name);
  // The dereference below relies on `Expect` not returning when the name is unknown.
  Expect(type.has_value(), typePath, "one of " + PowerUpNames(), detail::Quoted(name));
  b.PowerUpType = *type;
  b.Level = detail::ReadInt(obj.Required("Level"), obj.PathOf("Level"));
  // With 50 levels, 1 and 50 pass while 0 and 51 are refused.
  Expect(b.Level >= 1 && b.Level <= levelCount, obj.PathOf("Level"),
         "a level number from 1 to " + std::to_string(levelCount), std::to_string(b.Level));
  // The stock a player starts with: a few, since the shop sells them two at a time.
  b.Count = detail::ReadInt(obj.Required("Count"), obj.PathOf("Count"), {0, 99, "a count"});
  b.UnlockedTitle = ReadText(obj, "UnlockedTitle");
  b.UnlockedInfo = ReadText(obj, "UnlockedInfo");
  b.PanelHasKeyName = ReadText(obj, "PanelHasKeyName");
  b.CountHasKeyName = ReadText(obj, "CountHasKeyName");
  return b;
}

std::vector<BoosterSettings> ReadBoosters(const Json& json, int levelCount) {
  const JsonObject obj(json, "", {"boosters"});
  const Json& list = detail::ReadArray(obj.Required("boosters"), "boosters");
  std::vector<BoosterSettings> boosters;
  // Every saved key name read so far, with the field that gave it.
  std::vector<std::pair<std::string, std::string>> keys;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = detail::Index("boosters", i);
    BoosterSettings b = ReadBooster(list[i], path, levelCount);
    // Only earlier records are compared, so the later of two duplicates is reported, with the
    // index of the first. If records 0 and 2 are both Hammer, the error is at record 2 and names
    // record 0.
    for (std::size_t j = 0; j < boosters.size(); ++j) {
      Expect(boosters[j].PowerUpType != b.PowerUpType, detail::Child(path, "PowerUpType"),
             "a booster no other record has",
             std::string(ToString(b.PowerUpType)) + " (as " + detail::Index("boosters", j) + ")");
    }
    // Panel and count keys share one list, since two values saved under one name would overwrite
    // each other. The panel key is added before the count key is checked, so a record using one
    // name for both is refused too.
    for (const auto& [field, key] : {std::pair{"PanelHasKeyName", &b.PanelHasKeyName},
                                     std::pair{"CountHasKeyName", &b.CountHasKeyName}}) {
      const std::string at = detail::Child(path, field);
      // The key is captured by copy: the page's compiler cannot capture a structured binding.
      const auto same = std::find_if(keys.begin(), keys.end(), [&, key = key](const auto& seen) {
        return seen.first == *key;
      });
      // The message is built even when the check passes, so the end iterator must be ruled out
      // before `same->second` is read.
      Expect(same == keys.end(), at, "a saved key name no other key uses",
             detail::Quoted(*key) + (same == keys.end() ? "" : " (as " + same->second + ")"));
      keys.emplace_back(*key, at);
    }
    // The move comes last because the loop above reads the key names through pointers into `b`;
    // `keys` holds its own copies.
    boosters.push_back(std::move(b));
  }
  // Duplicates are already refused, so passing this leaves exactly one record for each booster, in
  // the file's order.
  for (const PowerUpType type : kPowerUpTypes) {
    Expect(FindBooster(boosters, type) != nullptr, "boosters",
           "a record of each of " + PowerUpNames(), "none of " + std::string(ToString(type)));
  }
  return boosters;
}

}  // namespace

bool ParseBoosterSettings(std::string_view text, std::string_view fileName, int levelCount,
                          std::vector<BoosterSettings>& out, std::string& error) {
  // The lambda carries `levelCount` along, as the reader is called with the JSON alone.
  return detail::LoadRecord(
      fileName, [&] { return detail::ParseText(text); },
      [levelCount](const Json& json) { return ReadBoosters(json, levelCount); }, out, error);
}

bool LoadBoosterSettings(const std::filesystem::path& file, int levelCount,
                         std::vector<BoosterSettings>& out, std::string& error) {
  return detail::LoadRecord(
      file.generic_string(), [&] { return detail::ParseFile(file); },
      [levelCount](const Json& json) { return ReadBoosters(json, levelCount); }, out, error);
}

// The result points into `boosters`, so it is valid only while that vector lives and is not
// reallocated; it is null when no record has the type.
const BoosterSettings* FindBooster(const std::vector<BoosterSettings>& boosters, PowerUpType type) {
  const auto it = std::find_if(boosters.begin(), boosters.end(),
                               [type](const BoosterSettings& b) { return b.PowerUpType == type; });
  return it == boosters.end() ? nullptr : &*it;
}

}  // namespace game
