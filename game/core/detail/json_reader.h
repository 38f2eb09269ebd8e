#pragma once

// Reading authored JSON with field paths. Readers throw FieldError, which the loaders catch and
// turn into their one error line; nothing here escapes a loader.

#include "engine/core/math.h"
#include "game/core/vocabulary.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::detail {

using Json = nlohmann::json;

/// A problem at a field: `path` is like "levelData.LevelPrefabs[1].LayerCount" (empty for the
/// whole file).
struct FieldError {
  std::string path;
  std::string message;
};

[[noreturn]] void Fail(std::string path, std::string message);

std::string Child(std::string_view path, std::string_view key);
std::string Index(std::string_view path, std::size_t index);

/// A JSON object whose keys must all be known: an unknown key is refused at construction, so a
/// misspelt field never passes for a missing optional one.
class JsonObject {
 public:
  JsonObject(const Json& json, std::string path, std::initializer_list<std::string_view> keys);

  /// The value of a key that must be present.
  const Json& Required(std::string_view key) const;
  /// The value of an optional key, or nullptr when absent.
  const Json* Optional(std::string_view key) const;
  std::string PathOf(std::string_view key) const { return Child(_path, key); }
  const std::string& path() const { return _path; }

 private:
  const Json& _json;
  std::string _path;
};

/// The bounds of an authored number, both ends included unless `aboveMin`. `what` names the
/// number in the error line: {1, 999, "a count"} refuses 0 with "expected a count from 1 to 999,
/// got 0", {0, 10, "a size", true} refuses 0 with "expected a size above 0, at most 10, got 0";
/// without `what`, {0, 1} refuses 2 with "expected 0 to 1, got 2".
struct Bounds {
  double min = 0;
  double max = 0;
  std::string_view what = {};
  bool aboveMin = false;

  bool Hold(double value) const { return (aboveMin ? value > min : value >= min) && value <= max; }
  std::string Text() const;
};

/// Every authored coordinate and length lies within this many world units of the middle: the
/// container is 4.4 wide and 9.15 high, and a piece's parts are drawn within a few units.
inline constexpr double kMaxReach = 10;
inline constexpr Bounds kCoordinate{-kMaxReach, kMaxReach, "a coordinate"};
inline constexpr Bounds kSize{0, kMaxReach, "a size", true};
inline constexpr Bounds kDegrees{-360, 360, "degrees"};
inline constexpr Bounds kPercentage{0, 100, "a percentage"};

/// An integer within `bounds` (which lie within int).
int ReadInt(const Json& json, const std::string& path, const Bounds& bounds);
/// The same of an optional field: `fallback` when it is absent.
int ReadOptionalInt(const JsonObject& obj, std::string_view key, const Bounds& bounds,
                    int fallback);
/// A number within `bounds` (which lie within float).
float ReadFloat(const Json& json, const std::string& path, const Bounds& bounds);
/// [x, y], both within `bounds`.
engine::Vector2 ReadVector2(const Json& json, const std::string& path, const Bounds& bounds);

// Unbounded reads, for the fields whose callers check their bounds with messages of their own.
/// The value of an integer that fits an int, or nothing.
std::optional<int> IntOf(const Json& json);
int ReadInt(const Json& json, const std::string& path);
float ReadFloat(const Json& json, const std::string& path);  ///< any number a float holds
engine::Vector2 ReadVector2(const Json& json, const std::string& path);  ///< [x, y]

bool ReadBool(const Json& json, const std::string& path);
std::string ReadString(const Json& json, const std::string& path);
/// "#RRGGBB" or "#RRGGBBAA".
engine::Color ReadColor(const Json& json, const std::string& path);
const Json& ReadArray(const Json& json, const std::string& path);

/// An enumerator by its exact name.
template <class E>
E ReadEnum(const Json& json, const std::string& path);

/// Refuses the field unless `ok`, with "expected <expected>, got <got>".
void Expect(bool ok, const std::string& path, std::string_view expected, std::string_view got);

std::string FormatNumber(double value);
/// A value as an error line shows it: a number, string, true, false or null as written, else
/// "an array" or "an object" (never the contents, which may nest without end).
std::string Describe(const Json& json);
std::string Quoted(std::string_view text);

/// Reads and parses a whole file; a missing file or bad JSON fails with path "" (see
/// engine::ParseJsonText).
Json ParseFile(const std::filesystem::path& file);
Json ParseText(std::string_view text);

/// The one error line: "file: path: message" (no path part for whole-file problems), its control
/// characters escaped.
std::string ErrorLine(std::string_view fileName, const FieldError& error);

/// Runs `read(parse())`; on success moves the result into `out`, otherwise sets `error` to the
/// one error line and leaves `out` as it was.
template <class T, class Parse, class Read>
bool LoadRecord(std::string_view fileName, Parse parse, Read read, T& out, std::string& error) {
  try {
    T loaded = read(parse());
    out = std::move(loaded);
    return true;
  } catch (const FieldError& e) {
    error = ErrorLine(fileName, e);
  } catch (const std::exception& e) {
    error = ErrorLine(fileName, {"", e.what()});
  }
  return false;
}

}  // namespace game::detail
