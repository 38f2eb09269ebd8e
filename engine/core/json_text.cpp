#include "engine/core/json_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::json;

// "parse error at line L, column C: " for the first `read` bytes of `text`, counted as the
// library counts in its own messages.
std::string Place(std::string_view text, std::size_t read) {
  const std::string_view before = text.substr(0, std::min(read, text.size()));
  const auto lineStart = before.rfind('\n');
  const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t column =
      lineStart == std::string_view::npos ? before.size() : before.size() - lineStart - 1;
  return "parse error at line " + std::to_string(line + 1) + ", column " + std::to_string(column) +
         ": ";
}

// The library's message without its "[json.exception.…] " prefix, which does not help an author.
std::string Message(const Json::exception& fault) {
  std::string message = fault.what();
  if (const auto end = message.find("] "); message.rfind("[json.", 0) == 0 && end != message.npos)
    message.erase(0, end + 2);
  return message;
}

// The bytes read up to the first bracket that opens more than kMaxJsonDepth arrays and objects
// at once, or 0 when none does. Brackets in strings do not count.
std::size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

// Builds the value as the library's own parser does, and keeps where a fault was found: the
// library's exception for a number beyond a double carries no place of its own.
class ValueBuilder final : public nlohmann::json_sax<Json> {
 public:
  ValueBuilder(std::string_view text, Json& root) : _text(text), _root(root) {}

  const std::string& error() const { return _error; }

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& name) override {
    _slot = &(*_open.back())[name];
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t read, const std::string&, const Json::exception& fault) override {
    // A syntax error's message names its place already.
    const bool placed = dynamic_cast<const Json::parse_error*>(&fault) != nullptr;
    _error = (placed ? "" : Place(_text, read)) + Message(fault);
    return false;
  }

 private:
  // Only the innermost open array or object grows, so the pointers to the open ones stay valid.
  Json& Put(Json value) {
    if (_open.empty()) return _root = std::move(value);
    Json& parent = *_open.back();
    if (parent.is_array()) return parent.emplace_back(std::move(value));
    return *_slot = std::move(value);
  }
  bool Add(Json value) {
    Put(std::move(value));
    return true;
  }
  bool Open(Json container) {
    _open.push_back(&Put(std::move(container)));
    return true;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }

  std::string_view _text;
  Json& _root;
  std::vector<Json*> _open;
  Json* _slot = nullptr;
  std::string _error;
};

}  // namespace

bool ParseJsonText(std::string_view text, Json& out, std::string& error) {
  if (const std::size_t read = TooDeepAt(text)) {
    error = Place(text, read) + "arrays and objects nested more than " +
            std::to_string(kMaxJsonDepth) + " deep";
    return false;
  }
  Json value;
  ValueBuilder builder(text, value);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
    error = builder.error();
    return false;
  }
  out = std::move(value);
  return true;
}

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    }
  }
  return out;
}

}  // namespace engine
