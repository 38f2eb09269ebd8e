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
#include <optional>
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

// Stands for the value being replaced; no content holds it.
constexpr const char* kPlaceholder = "\x01 fuzz";

/// `document` as text with a gap where the value at `at` was, to write any text in.
class Gap {
 public:
  Gap(const Json& document, const Json::json_pointer& at) {
    Json copy = document;
    copy[at] = kPlaceholder;
    _text = copy.dump();
    _at = _text.find(Placeholder());
  }
  /// The document with `text`, which may be no valid JSON value, in the gap.
  std::string With(const std::string& text) const {
    std::string out = _text;
    return out.replace(_at, Placeholder().size(), text);
  }

 private:
  static const std::string& Placeholder() {
    static const std::string kText = Json(kPlaceholder).dump();
    return kText;
  }
  std::string _text;
  std::size_t _at;
};

/// `document` with `edit` done to the object at `at`, whose gap is `gap`.
std::string WithEdit(const Json& document, const Json::json_pointer& at, const Gap& gap,
                     ObjectEdit edit) {
  const Json& object = document[at];
  const std::string text = object.dump();
  const std::string open = text.substr(0, text.size() - 1);  // without its "}"
  switch (edit) {
    case ObjectEdit::DuplicateKey:  // the library keeps the last
      return gap.With(open + ", " + Json(object.begin().key()).dump() + ": null}");
    case ObjectEdit::StrayKey:
      return gap.With(open + ", \"stray\\nkey\": 1}");
    case ObjectEdit::DropKey: {
      Json copy = document;
      copy[at].erase(object.begin().key());
      return copy.dump();
    }
  }
  return {};
}

/// Every value of `json` (the whole of it first), by pointer.
void CollectPointers(const Json& json, const Json::json_pointer& at,
                     std::vector<Json::json_pointer>& out) {
  out.push_back(at);
  if (json.is_object()) {
    for (const auto& [key, value] : json.items()) CollectPointers(value, at / key, out);
  } else if (json.is_array()) {
    for (std::size_t i = 0; i < json.size(); ++i) CollectPointers(json[i], at / i, out);
  }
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
    std::vector<Json::json_pointer> pointers;
    CollectPointers(document, Json::json_pointer(), pointers);
    for (const Json::json_pointer& at : pointers) {
      const std::string place = at.empty() ? "the whole" : at.to_string();
      std::optional<Gap> gap;  // made once for all the variants of this value
      for (std::size_t kind = 0; kind < kinds; ++kind) {
        if (!everyKind && kind != tried % kinds) continue;
        const bool replaced = kind < Replacements().size();
        if (!replaced && !(document[at].is_object() && !document[at].empty())) continue;
        if (!gap) gap.emplace(document, at);
        if (replaced) {
          const std::string& text = Replacements()[kind];
          ExpectLoadsOrOneLine(target, gap->With(text), place + " = " + text.substr(0, 20));
        } else {
          const ObjectEdit edit = kObjectEdits[kind - Replacements().size()];
          ExpectLoadsOrOneLine(target, WithEdit(document, at, *gap, edit),
                               place + ", object edit " + std::to_string(static_cast<int>(edit)));
        }
      }
      ++tried;
    }
  }
}

}  // namespace
}  // namespace game
