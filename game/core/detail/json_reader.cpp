/*
 * Turns JSON values into checked C++ values and throws a FieldError with the field's path at the
 * first value that does not fit. ParseText or ParseFile supplies the document, JsonObject checks
 * an object's field names and hands out its values, and the Read functions convert them. Paths are
 * passed down by the callers and grown with Child and Index, as these functions keep no state
 * between calls. ErrorLine finally joins a FieldError and the file name into one line.
 */
#include "game/core/detail/json_reader.h"

#include "engine/core/json_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

namespace game::detail {

// Control never comes back from here. Readers such as ReadInt rely on that: they end in a call to
// Fail without returning a value.
void Fail(std::string path, std::string message) {
  throw FieldError{std::move(path), std::move(message)};
}

// An empty path means the root and adds no dot: "" and "wheels" give "wheels", while "wheels[0]"
// and "Name" give "wheels[0].Name".
std::string Child(std::string_view path, std::string_view key) {
  if (path.empty()) return std::string(key);
  std::string out(path);
  out += '.';
  out += key;
  return out;
}

std::string Index(std::string_view path, std::size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Six significant digits keep messages short but round: 1234567 becomes "1.23457e+06".
std::string FormatNumber(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

// Scalars are shown with their value, arrays and objects only by kind, so a large subtree cannot
// swell the message.
std::string Describe(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return json.get<bool>() ? "true" : "false";
    case Json::value_t::string:
      return Quoted(json.get_ref<const std::string&>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return json.dump();
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "a value";
  }
}

namespace {

std::string JoinNames(std::span<const std::string_view> names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += names[i];
  }
  return out;
}

}  // namespace

// Callers build both texts before the test runs, so the expressions passed in must be valid even
// when the check holds.
void Expect(bool ok, const std::string& path, std::string_view expected, std::string_view got) {
  if (!ok) Fail(path, "expected " + std::string(expected) + ", got " + std::string(got));
}

// An unlisted field is refused at once, which catches a misspelled name even where the field is
// optional. Listed fields that are absent are not noticed here, only when Required asks for them.
JsonObject::JsonObject(const Json& json, std::string path,
                       std::initializer_list<std::string_view> keys)
    : _json(json), _path(std::move(path)) {
  // This has to precede the loop: items() also walks arrays, and their indices would be reported
  // as unknown fields.
  Expect(json.is_object(), _path, "an object", Describe(json));
  for (const auto& [key, value] : json.items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    if (!known) {
      std::vector<std::string_view> list(keys);
      Fail(Child(_path, key), "unknown field (expected one of " + JoinNames(list) + ")");
    }
  }
}

const Json& JsonObject::Required(std::string_view key) const {
  const Json* value = Optional(key);
  if (value == nullptr) Fail(PathOf(key), "missing field");
  return *value;
}

// A field holding null is present and yields a pointer to that null, so its reader reports a wrong
// type. Only an absent key gives nullptr, which Required turns into "missing field".
const Json* JsonObject::Optional(std::string_view key) const {
  const auto it = _json.find(key);
  return it == _json.end() ? nullptr : &*it;
}

// With min 1 and max 5 the text is "1 to 5", or "a level from 1 to 5" when `what` is "a level".
// With aboveMin, min 0, max 10 and "a weight" it is "a weight above 0, at most 10".
std::string Bounds::Text() const {
  std::string text(what);
  if (!text.empty()) text += aboveMin ? " " : " from ";
  if (aboveMin) return text + "above " + FormatNumber(min) + ", at most " + FormatNumber(max);
  return text + FormatNumber(min) + " to " + FormatNumber(max);
}

namespace {

// The value of an integer, an unsigned one past the signed range taken as the largest signed.
std::optional<std::int64_t> IntegerOf(const Json& json) {
  // This test comes first because is_number_integer is also true for unsigned values, and reading
  // a huge one as signed would turn it negative.
  if (json.is_number_unsigned()) {
    return static_cast<std::int64_t>(std::min<std::uint64_t>(
        json.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
  }
  // A number written as 3.0 is stored as floating point, so it does not count as an integer.
  if (json.is_number_integer()) return json.get<std::int64_t>();
  return std::nullopt;
}

}  // namespace

// The comparison is made in 64 bits before narrowing, so 3000000000 gives nullopt instead of a
// wrapped value.
std::optional<int> IntOf(const Json& json) {
  const std::optional<std::int64_t> value = IntegerOf(json);
  if (!value || *value < std::numeric_limits<int>::min() ||
      *value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*value);
}

int ReadInt(const Json& json, const std::string& path) {
  if (const std::optional<int> value = IntOf(json)) return *value;
  Fail(path, "expected an integer, got " + Describe(json));
}

// The value is tested in its wide form, so one too large for an int is reported against the
// bounds. The narrowing at the end relies on the bounds lying within the range of int.
int ReadInt(const Json& json, const std::string& path, const Bounds& bounds) {
  const std::optional<std::int64_t> value = IntegerOf(json);
  if (!value) Fail(path, "expected an integer, got " + Describe(json));
  Expect(bounds.Hold(static_cast<double>(*value)), path, bounds.Text(), Describe(json));
  return static_cast<int>(*value);
}

// The fallback is returned as given, without a test against the bounds.
int ReadOptionalInt(const JsonObject& obj, std::string_view key, const Bounds& bounds,
                    int fallback) {
  const Json* value = obj.Optional(key);
  return value ? ReadInt(*value, obj.PathOf(key), bounds) : fallback;
}

float ReadFloat(const Json& json, const std::string& path) {
  if (json.is_number()) {
    const double value = json.get<double>();
    // A double beyond the range of float, such as 1e39, must not be cast, so it falls through to
    // the failure below.
    if (std::fabs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
  }
  Fail(path, "expected a number, got " + Describe(json));
}

// The bounds are tested on the double first, and the cast in the second test is reached only if
// they hold, so they should themselves fit a float.
float ReadFloat(const Json& json, const std::string& path, const Bounds& bounds) {
  if (!json.is_number()) Fail(path, "expected a number, got " + Describe(json));
  const double value = json.get<double>();
  // Held once more as a float: a weight just above 0 may round to 0.
  const bool held = bounds.Hold(value) && bounds.Hold(static_cast<float>(value));
  Expect(held, path, bounds.Text(), FormatNumber(value));
  return static_cast<float>(value);
}

bool ReadBool(const Json& json, const std::string& path) {
  if (!json.is_boolean()) Fail(path, "expected true or false, got " + Describe(json));
  return json.get<bool>();
}

std::string ReadString(const Json& json, const std::string& path) {
  if (!json.is_string()) Fail(path, "expected a string, got " + Describe(json));
  return json.get<std::string>();
}

// The size is checked before indexing. Each component then gets its own path, so a bad y is
// reported at "[1]".
engine::Vector2 ReadVector2(const Json& json, const std::string& path, const Bounds& bounds) {
  if (!json.is_array() || json.size() != 2) Fail(path, "expected [x, y], got " + Describe(json));
  return {ReadFloat(json[0], Index(path, 0), bounds), ReadFloat(json[1], Index(path, 1), bounds)};
}

engine::Vector2 ReadVector2(const Json& json, const std::string& path) {
  if (!json.is_array() || json.size() != 2) Fail(path, "expected [x, y], got " + Describe(json));
  return {ReadFloat(json[0], Index(path, 0)), ReadFloat(json[1], Index(path, 1))};
}

engine::Color ReadColor(const Json& json, const std::string& path) {
  // Throws through Fail, so the code after a call to it can count on the condition just tested.
  const auto bad = [&] {
    Fail(path, "expected \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(json));
  };
  if (!json.is_string()) bad();
  const std::string& text = json.get_ref<const std::string&>();
  // The length is tested before the first character, so an empty string is never indexed.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') bad();
  // Alpha starts at 255, which makes the six-digit form opaque.
  int channels[4] = {0, 0, 0, 255};
  // Channel c takes the two digits at 1 + 2c and 2 + 2c. In "#FF8000" channel 1 reads '8' and '0',
  // giving 8 * 16 + 0 = 128, and the loop stops after three channels.
  for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    int value = 0;
    for (std::size_t k = 1 + c * 2; k < 3 + c * 2; ++k) {
      const char ch = text[k];
      int digit = 0;
      if (ch >= '0' && ch <= '9') {
        digit = ch - '0';
      } else if (ch >= 'a' && ch <= 'f') {
        digit = ch - 'a' + 10;
      } else if (ch >= 'A' && ch <= 'F') {
        digit = ch - 'A' + 10;
      } else {
        bad();
      }
      value = value * 16 + digit;
    }
    channels[c] = value;
  }
  return engine::Color::Rgba8(channels[0], channels[1], channels[2], channels[3]);
}

const Json& ReadArray(const Json& json, const std::string& path) {
  if (!json.is_array()) Fail(path, "expected an array, got " + Describe(json));
  return json;
}

// A value that is not a string and an unknown name end in the same message, which lists the
// accepted names.
template <class E>
E ReadEnum(const Json& json, const std::string& path) {
  const auto names = EnumNames<E>();
  if (json.is_string()) {
    if (const auto value = EnumFromName<E>(json.get_ref<const std::string&>())) return *value;
  }
  Fail(path, "expected one of " + JoinNames(names) + ", got " + Describe(json));
}

// The template's body is visible only in this source file, so an enum read from elsewhere needs
// its own instantiation here, or the program will not link.
template ColorType ReadEnum<ColorType>(const Json&, const std::string&);
template ObjectType ReadEnum<ObjectType>(const Json&, const std::string&);
template ObjectShape ReadEnum<ObjectShape>(const Json&, const std::string&);
template ObstacleType ReadEnum<ObstacleType>(const Json&, const std::string&);
template WoodType ReadEnum<WoodType>(const Json&, const std::string&);

// Syntax errors carry an empty path, as they belong to the whole text and not to a field.
Json ParseText(std::string_view text) {
  Json json;
  std::string error;
  if (!engine::ParseJsonText(text, json, error)) Fail("", "invalid JSON: " + error);
  return json;
}

Json ParseFile(const std::filesystem::path& file) {
  // Binary mode hands the bytes to the parser without line-end translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail("", "cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a read that breaks off midway. An empty file does not set this state on `in`; it goes
  // on to ParseText as empty text.
  if (in.bad()) Fail("", "cannot read the file");
  return ParseText(text.str());
}

// A field error reads "file: path: message"; with an empty path the middle part is dropped.
// OneLine runs over the finished line because Quoted copies content strings unescaped, line breaks
// included.
std::string ErrorLine(std::string_view fileName, const FieldError& error) {
  std::string line(fileName);
  line += ": ";
  if (!error.path.empty()) {
    line += error.path;
    line += ": ";
  }
  line += error.message;
  return engine::OneLine(line);
}

}  // namespace game::detail
