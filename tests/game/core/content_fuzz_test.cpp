// Malformed variants of every shipped content file and of a touch script: each must load or be
// refused with one line naming the file, and never crash. A variant is the file cut short, or
// one value of it replaced (a wrong type, an extreme or huge number, nesting without end), or
// one of its objects given a duplicate key, a stray key or one key fewer. The test tries one
// variant a value, a different kind for each; tools/fuzz/content tries every kind everywhere.

#include "engine/input/scripted_input.h"
#include "game/core/ad_settings.h"
#include "game/core/booster_settings.h"
#include "game/core/difficulty_parameters_so.h"
#include "game/core/level_loader.h"
#include "game/core/remote_config.h"
#include "game/core/theme.h"
#include "tests/game/core/content_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using Parse = std::function<bool(const std::string& text, std::string& error)>;

/// What replaces a value, as JSON text.
const std::vector<std::string>& Replacements() {
  static const std::vector<std::string> kTexts = {
      R"("text")",
      R"("line\nbreak")",
      "null",
      "true",
      "{}",
      "[]",
      "[[]]",
      R"({"k": [1]})",
      "0",
      "-1",
      "0.5",
      "2147483647",
      "-2147483648",
      "4294967297",
      "18446744073709551615",
      "1e308",
      "-1e308",
      "1e-320",
      "1e999",
      std::string(100000, '[') + std::string(100000, ']'),
      R"({"k": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
  };
  return kTexts;
}

/// What a variant does to an object besides replacing it.
enum class ObjectEdit { DuplicateKey, StrayKey, DropKey };
constexpr ObjectEdit kObjectEdits[] = {ObjectEdit::DuplicateKey, ObjectEdit::StrayKey,
                                       ObjectEdit::DropKey};

/// A value of a document: where it is, and where its text lies in the document's text.
struct Value {
  Json::json_pointer at;
  std::size_t begin = 0, end = 0;
};

/// Appends `json` to `text` as `dump()` writes it, listing every value in it (the whole of it
/// first), so that a variant is the document's text with one value's text replaced.
void Write(const Json& json, const Json::json_pointer& at, std::string& text,
           std::vector<Value>& values) {
  const std::size_t index = values.size();
  values.push_back({at, text.size()});
  if (json.is_object()) {
    text += '{';
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (it != json.begin()) text += ',';
      text += Json(it.key()).dump() + ':';
      Write(it.value(), at / it.key(), text, values);
    }
    text += '}';
  } else if (json.is_array()) {
    text += '[';
    for (std::size_t i = 0; i < json.size(); ++i) {
      if (i > 0) text += ',';
      Write(json[i], at / i, text, values);
    }
    text += ']';
  } else {
    text += json.dump();
  }
  values[index].end = text.size();
}

/// The document's `text` with `value` written as `replacement`, which may be no valid JSON value.
std::string With(const std::string& text, const Value& value, const std::string& replacement) {
  return text.substr(0, value.begin) + replacement + text.substr(value.end);
}

/// The document with `edit` done to the object `value`.
std::string WithEdit(const Json& document, const std::string& text, const Value& value,
                     ObjectEdit edit) {
  const Json& object = document[value.at];
  const std::string own = text.substr(value.begin, value.end - value.begin);
  const std::string open = own.substr(0, own.size() - 1);  // without its "}"
  switch (edit) {
    case ObjectEdit::DuplicateKey:  // the library keeps the last
      return With(text, value, open + ", " + Json(object.begin().key()).dump() + ": null}");
    case ObjectEdit::StrayKey:
      return With(text, value, open + ", \"stray\\nkey\": 1}");
    case ObjectEdit::DropKey: {
      Json copy = document;
      copy[value.at].erase(object.begin().key());
      return copy.dump();
    }
  }
  return {};
}

struct Target {
  std::string name;
  std::string text;
  Parse parse;
};

std::vector<Target> Targets() {
  const std::filesystem::path dir = content_test::ContentDir();
  const PieceTemplates& pieces = content_test::ShippedPieces();
  std::vector<std::string> levels;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "levels"))
    levels.push_back("levels/" + entry.path().filename().string());
  std::sort(levels.begin(), levels.end());
  const int levelCount = static_cast<int>(levels.size());
  const auto file = [&](const std::string& name, Parse parse) {
    return Target{name, content_test::ReadText(dir / name), std::move(parse)};
  };
  std::vector<Target> targets = {
      file("pieces.json",
           [](const std::string& text, std::string& error) {
             PieceTemplates out;
             return ParsePieceTemplates(text, "pieces.json", out, error);
           }),
      file("theme.json",
           [](const std::string& text, std::string& error) {
             Theme out;
             return ParseTheme(text, "theme.json", out, error);
           }),
      file("difficulty.json",
           [](const std::string& text, std::string& error) {
             DifficultyParametersSO out;
             return ParseDifficultyParameters(text, "difficulty.json", out, error);
           }),
      file("ads.json",
           [](const std::string& text, std::string& error) {
             AdSettings out;
             return ParseAdSettings(text, "ads.json", out, error);
           }),
      file("boosters.json",
           [levelCount](const std::string& text, std::string& error) {
             std::vector<BoosterSettings> out;
             return ParseBoosterSettings(text, "boosters.json", levelCount, out, error);
           }),
      file("remote_config.json",
           [levelCount](const std::string& text, std::string& error) {
             RemoteConfig out;
             return ParseRemoteConfig(text, "remote_config.json", levelCount, out, error);
           }),
      {"script.json",
       R"({"touches": [{"t": 2.6, "kind": "down", "x": 270, "y": 690},
                       {"t": 2.8, "kind": "move", "x": 300, "y": 690},
                       {"t": 3.0, "kind": "up", "x": 300, "y": 690}]})",
       [](const std::string& text, std::string& error) {
         std::vector<engine::ScriptedTouch> out;
         return engine::ScriptedInput::Parse(text, "script.json", out, error);
       }},
  };
  for (const std::string& name : levels) {
    targets.push_back(file(name, [name, &pieces](const std::string& text, std::string& error) {
      Level out;
      return ParseLevel(text, name, pieces, out, error);
    }));
  }
  return targets;
}

/// The variant loads, or is refused with one short line naming its file, in the game's words
/// rather than the library's.
void ExpectLoadsOrOneLine(const Target& target, const std::string& text,
                          const std::string& variant) {
  std::string error;
  if (target.parse(text, error)) return;
  EXPECT_EQ(error.rfind(target.name + ": ", 0), 0u) << variant << ": " << error.substr(0, 300);
  EXPECT_EQ(error.find_first_of("\n\r"), std::string::npos) << variant << ": " << error;
  EXPECT_LT(error.size(), 1000u) << variant << ": " << error.substr(0, 300);
  EXPECT_EQ(error.find("json.exception"), std::string::npos) << variant << ": " << error;
}

TEST(ContentFuzzTest, EveryMalformedVariantLoadsOrIsRefusedInOneLine) {
  const bool everyKind = std::getenv("RINGFALL_FUZZ_EVERY_KIND") != nullptr;
  const std::size_t kinds = Replacements().size() + std::size(kObjectEdits);
  std::size_t tried = 0;  // values tried so far; in the test, it picks the next value's kind
  for (const Target& target : Targets()) {
    SCOPED_TRACE(target.name);
    constexpr std::size_t kCuts = 16;
    for (std::size_t cut = 0; cut < kCuts; ++cut) {
      const std::size_t at = target.text.size() * cut / kCuts;
      ExpectLoadsOrOneLine(target, target.text.substr(0, at), "cut at " + std::to_string(at));
    }
    const Json document = Json::parse(target.text);
    std::string text;
    std::vector<Value> values;
    Write(document, Json::json_pointer(), text, values);
    ASSERT_EQ(text, document.dump());
    for (const Value& value : values) {
      const std::string place = value.at.empty() ? "the whole" : value.at.to_string();
      for (std::size_t kind = 0; kind < kinds; ++kind) {
        if (!everyKind && kind != tried % kinds) continue;
        if (kind < Replacements().size()) {
          const std::string& replacement = Replacements()[kind];
          ExpectLoadsOrOneLine(target, With(text, value, replacement),
                               place + " = " + replacement.substr(0, 20));
        } else if (document[value.at].is_object() && !document[value.at].empty()) {
          const ObjectEdit edit = kObjectEdits[kind - Replacements().size()];
          ExpectLoadsOrOneLine(target, WithEdit(document, text, value, edit),
                               place + ", object edit " + std::to_string(static_cast<int>(edit)));
        }
      }
      ++tried;
    }
  }
}

}  // namespace
}  // namespace game
