/*
 * Tests the parser that turns theme.json into colour tables and presets, and the global colour
 * table built from the result. The shipped text is read once per suite; tests edit it through
 * Apply and parse the outcome. On success the tables are indexed by ColorType; on refusal the
 * caller gets one line naming the place, and the theme passed in stays as it was.
 */
#include "game/core/theme.h"

#include "game/core/global_variables.h"
#include "tests/game/core/content_test_support.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using content_test::Apply;
using content_test::Edit;

class ThemeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    _text = content_test::ReadText(content_test::ContentDir() / "theme.json");
  }
  static std::string _text;
};
std::string ThemeTest::_text;

TEST_F(ThemeTest, TablesComeInColourOrderWhateverTheFileOrder) {
  // The edits give None and Green values known here, so the checks do not depend on the shipped
  // colours. An eight-digit colour ends in alpha: 80 hex is 128.
  const std::string text = Apply(Apply(_text, {"/circleColor/None", "\"#FFFFFF\""}),
                                 {"/circleColor/Green", "\"#00FF0080\""});
  Theme theme;
  std::string error;
  ASSERT_TRUE(ParseTheme(text, "theme.json", theme, error)) << error;
  // None plus eight colours make nine entries, with the ColorType value as the index: 0 is None, 2
  // Green, 8 DarkBlue.
  ASSERT_EQ(theme.circleColor.size(), 9u);
  ASSERT_EQ(theme.themePresets.size(), 9u);
  EXPECT_EQ(theme.circleColor[0], engine::Color::White());
  EXPECT_EQ(theme.circleColor[2], engine::Color::Rgba8(0, 255, 0, 128));
  ASSERT_NE(theme.ObjectColorPreset(ObjectType::Egg), nullptr);
  EXPECT_EQ(theme.ObjectColorPreset(ObjectType::Default), nullptr);

  // Build has to come before ObjectColor is read here, since it fills the table from the theme
  // passed in.
  GlobalVariables::Build(theme);
  const auto& table = GlobalVariables::ObjectColor();
  EXPECT_EQ(table.size(), 9u);
  EXPECT_EQ(table.at(ColorType::None), theme.circleColor[0]);
  EXPECT_EQ(table.at(ColorType::Green), theme.circleColor[2]);
  EXPECT_EQ(table.at(ColorType::DarkBlue), theme.circleColor[8]);
}

TEST_F(ThemeTest, AValueNestedWithoutEndIsRefusedInOneLine) {
  // The library parses this depth, but printing or copying the value would run off the stack.
  constexpr int kDepth = 1000000;
  // The edit plants a short marker string, and the nesting is then spliced into the finished text
  // over its six characters, quotes included, so Apply never has to handle a value a million
  // levels deep.
  std::string text = Apply(_text, {"/themePresets/Blue/glowGradient", "\"deep\""});
  text.replace(text.find("\"deep\""), 6,
               "{\"a\": " + std::string(kDepth, '[') + std::string(kDepth, ']') + "}");
  Theme theme;
  std::string error;
  EXPECT_FALSE(ParseTheme(text, "theme.json", theme, error));
  // With position 0, rfind can match only at the start, so this is a prefix test that leaves the
  // column open. Failure output is cut to 200 characters in case the message carries the huge
  // input.
  EXPECT_EQ(error.rfind("theme.json: invalid JSON: parse error at line 1, column ", 0), 0u)
      << error.substr(0, 200);
  EXPECT_TRUE(error.ends_with(": arrays and objects nested more than 64 deep"))
      << error.substr(0, 200);
}

struct BadTheme {
  // A JSON pointer into theme.json and the raw JSON to put there; nullptr removes the entry.
  Edit edit;
  const char* error;  // the whole line after "theme.json: "
};

class BadThemeTest : public ThemeTest, public ::testing::WithParamInterface<BadTheme> {};

TEST_P(BadThemeTest, IsRefusedByFieldAndLeavesTheThemeAlone) {
  Theme theme;
  // One black entry is not the nine-colour table a parse produces, so a write by a refused parse
  // would show.
  theme.circleColor = {engine::Color::Black()};
  std::string error;
  EXPECT_FALSE(ParseTheme(Apply(_text, GetParam().edit), "theme.json", theme, error));
  EXPECT_EQ(error, std::string("theme.json: ") + GetParam().error);
  EXPECT_EQ(theme.circleColor, std::vector<engine::Color>{engine::Color::Black()});
}

// Setting entry 0 to Egg is reported at entry 1, because the shipped Egg there becomes the repeat.
// Removing entry 3 drops Ice, and the message names the missing kind, not an index. "#12345G" has
// the right length, but G is no hex digit. The line break inside the key Pur\npel comes back
// escaped, which keeps the error on one line.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadThemeTest,
    ::testing::Values(BadTheme{{"/circleColor/DarkBlue", nullptr},
                               "circleColor.DarkBlue: missing field"},
                      BadTheme{{"/circleColor/Purpel", "\"#FFFFFF\""},
                               "circleColor.Purpel: unknown field (expected one of None, "
                               "Red, Green, Blue, "
                               "Orange, Pink, Purple, Yellow, DarkBlue)"},
                      BadTheme{{"/circleColor/Red", "\"red\""},
                               "circleColor.Red: expected \"#RRGGBB\" or \"#RRGGBBAA\", got "
                               "\"red\""},
                      BadTheme{{"/circleColor/Red", "\"#12345G\""},
                               "circleColor.Red: expected \"#RRGGBB\" or \"#RRGGBBAA\", got "
                               "\"#12345G\""},
                      BadTheme{{"/themePresets/Blue/glowGradient", R"({"a": [[["#FFFFFF"]]]})"},
                               "themePresets.Blue.glowGradient: expected [start colour, end "
                               "colour], got an object"},
                      BadTheme{{"/circleColor/Pur\npel", "\"#FFFFFF\""},
                               "circleColor.Pur\\npel: unknown field (expected one of None, "
                               "Red, Green, Blue, Orange, Pink, Purple, Yellow, DarkBlue)"},
                      BadTheme{{"/themePresets/Blue/glowGradient", "[\"#FFFFFF\"]"},
                               "themePresets.Blue.glowGradient: expected [start colour, end "
                               "colour], got 1 "
                               "entry"},
                      BadTheme{{"/themePresets/Pink/beadSprite", "\"bead\""},
                               "themePresets.Pink.beadSprite: unknown field (expected one of "
                               "beadColor, "
                               "centralOrbGradient, ringGradient, sparkleTrailGradient, "
                               "glowGradient, trail, "
                               "trailFlakes)"},
                      BadTheme{{"/ObjectColorPresets/3", nullptr},
                               "ObjectColorPresets: expected an entry for each of Rainbow, "
                               "Egg, Candy, Ice, "
                               "Rock, Box, got none for Ice"},
                      BadTheme{{"/ObjectColorPresets/0/ObjectType", "\"Egg\""},
                               "ObjectColorPresets[1].ObjectType: expected a kind not listed "
                               "before, got Egg"},
                      BadTheme{{"/ObjectColorPresets/0/ObjectType", "\"Default\""},
                               "ObjectColorPresets[0].ObjectType: expected one of Rainbow, "
                               "Egg, Candy, Ice, "
                               "Rock, Box, got Default"}));

}  // namespace
}  // namespace game
