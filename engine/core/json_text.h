#pragma once

// Reading JSON text from outside the program (content, scripts, fetched or saved records), so
// that a bad text gives one line saying where it went wrong and never a crash.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

/// The deepest nesting of arrays and objects a text may have. Our records nest a few levels; the
/// library's dump, copy and comparison recurse once a level, so a far deeper value would run them
/// off the stack.
inline constexpr int kMaxJsonDepth = 64;

/// Parses `text` as one JSON value. On bad text returns false, leaves `out` as it was and sets
/// `error` to one line giving the place: "parse error at line 2, column 5: ..." for a syntax
/// error, a number beyond a double or nesting deeper than kMaxJsonDepth. Duplicate keys keep
/// the last value. Throws nothing but std::bad_alloc.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

/// `text` with its control characters (line breaks among them) written as JSON escapes, so that
/// an error line quoting authored text stays one line.
std::string OneLine(std::string_view text);

}  // namespace engine
