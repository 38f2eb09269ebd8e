/*
 * Builds a Theme from JSON text or from a file. ParseTheme and LoadTheme differ only in where the
 * JSON comes from: both hand ReadTheme to detail::LoadRecord. ReadTheme fills a fresh Theme from
 * two tables keyed by colour name and a list keyed by object kind, and both kinds of preset go
 * through ReadPreset. The path of a field travels beside its value, so a failed check can name the
 * place.
 */
#include "game/core/theme.h"

#include "game/core/detail/json_reader.h"

#include <algorithm>

namespace game {

using detail::Expect;
using detail::Json;
using detail::JsonObject;

namespace {

ColorGradient ReadGradient(const JsonObject& obj, std::string_view key) {
  const std::string path = obj.PathOf(key);
  const Json& json = obj.Required(key);
  // The size is checked before json[0] and json[1] are read. An array of three is reported as "3
  // entries", an array of one as "1 entry", and a value that is no array through Describe.
  Expect(json.is_array() && json.size() == 2, path, "[start colour, end colour]",
         json.is_array() ? std::to_string(json.size()) + (json.size() == 1 ? " entry" : " entries")
                         : detail::Describe(json));
  return {detail::ReadColor(json[0], detail::Index(path, 0)),
          detail::ReadColor(json[1], detail::Index(path, 1))};
}

ThemePreset ReadPreset(const Json& json, const std::string& path) {
  const JsonObject obj(json, path,
                       {"beadColor", "centralOrbGradient", "ringGradient", "sparkleTrailGradient",
                        "glowGradient", "trail", "trailFlakes"});
  ThemePreset preset;
  preset.beadColor = detail::ReadColor(obj.Required("beadColor"), obj.PathOf("beadColor"));
  preset.centralOrbGradient = ReadGradient(obj, "centralOrbGradient");
  preset.ringGradient = ReadGradient(obj, "ringGradient");
  preset.sparkleTrailGradient = ReadGradient(obj, "sparkleTrailGradient");
  preset.glowGradient = ReadGradient(obj, "glowGradient");
  preset.trail = ReadGradient(obj, "trail");
  preset.trailFlakes = ReadGradient(obj, "trailFlakes");
  return preset;
}

// A table keyed by colour name, every colour present, returned in ColorType order.
template <class T, class Read>
std::vector<T> ReadColorTable(const JsonObject& root, std::string_view key, Read read) {
  const std::string path = root.PathOf(key);
  const auto names = EnumNames<ColorType>();
  // The indices 0 to 8 are written out, so this list must change together with the names of
  // ColorType; with fewer than nine names, names[8] would read past the span.
  const JsonObject table(
      root.Required(key), path,
      {names[0], names[1], names[2], names[3], names[4], names[5], names[6], names[7], names[8]});
  std::vector<T> out;
  // Walks the names, not the JSON, so the order of keys in the file has no effect: "Red" lands at
  // index 1, the value of ColorType::Red.
  for (std::string_view name : names) out.push_back(read(table.Required(name), table.PathOf(name)));
  return out;
}

Theme ReadTheme(const Json& json) {
  const JsonObject root(json, "", {"circleColor", "themePresets", "ObjectColorPresets"});
  Theme theme;
  theme.circleColor = ReadColorTable<engine::Color>(root, "circleColor", detail::ReadColor);
  theme.themePresets = ReadColorTable<ThemePreset>(root, "themePresets", ReadPreset);

  const std::string listPath = "ObjectColorPresets";
  const Json& list = detail::ReadArray(root.Required("ObjectColorPresets"), listPath);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = detail::Index(listPath, i);
    const JsonObject entry(list[i], at, {"ObjectType", "ThemePreset"});
    Test test;
    const std::string typePath = entry.PathOf("ObjectType");
    test.ObjectType = detail::ReadEnum<ObjectType>(entry.Required("ObjectType"), typePath);
    const bool colorless = std::find(std::begin(kColorlessGoalTypes), std::end(kColorlessGoalTypes),
                                     test.ObjectType) != std::end(kColorlessGoalTypes);
    // None, Default and Plane fail here. The message spells the kinds out by hand and must follow
    // kColorlessGoalTypes.
    Expect(colorless, typePath, "one of Rainbow, Egg, Candy, Ice, Rock, Box",
           std::string(ToString(test.ObjectType)));
    // Searches only the entries read so far, since this one is pushed at the end of the pass; a
    // second Egg therefore finds the first.
    Expect(theme.ObjectColorPreset(test.ObjectType) == nullptr, typePath,
           "a kind not listed before", std::string(ToString(test.ObjectType)));
    test.ThemePreset = ReadPreset(entry.Required("ThemePreset"), entry.PathOf("ThemePreset"));
    theme.ObjectColorPresets.push_back(test);
  }
  // With the two checks above, this leaves exactly one entry for each of the six kinds, in the
  // order of the file.
  for (const ObjectType type : kColorlessGoalTypes) {
    Expect(theme.ObjectColorPreset(type) != nullptr, listPath,
           "an entry for each of Rainbow, Egg, Candy, Ice, Rock, Box",
           "none for " + std::string(ToString(type)));
  }
  return theme;
}

}  // namespace

// ReadTheme also calls this on a half-filled list. The pointer leads into the vector, so it is
// good only until ObjectColorPresets changes or the Theme goes away.
const ThemePreset* Theme::ObjectColorPreset(ObjectType type) const {
  for (const Test& test : ObjectColorPresets) {
    if (test.ObjectType == type) return &test.ThemePreset;
  }
  return nullptr;
}

bool ParseTheme(std::string_view text, std::string_view fileName, Theme& out, std::string& error) {
  return detail::LoadRecord(
      fileName, [&] { return detail::ParseText(text); }, ReadTheme, out, error);
}

// generic_string writes the path with forward slashes, so the error line names the file alike on
// every platform.
bool LoadTheme(const std::filesystem::path& file, Theme& out, std::string& error) {
  return detail::LoadRecord(
      file.generic_string(), [&] { return detail::ParseFile(file); }, ReadTheme, out, error);
}

}  // namespace game
