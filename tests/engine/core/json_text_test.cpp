/*
 * Checks the JSON reader against nlohmann::json: good text must give the same value as the
 * library, and bad text must be refused with an exact one-line message. The nesting limit is
 * tested on both sides, at the last depth allowed and one past it. The escaping of control
 * characters, which keeps a message on one line, has its own test.
 */
#include "engine/core/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nested(2) gives "[[]]", so depth is the number of arrays open at the innermost point.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonTextTest, BuildsTheValueTheLibraryBuilds) {
  const std::string text = R"({"a": [1, -2, 3.5, 18446744073709551615, "s\"[[", true, null],
                               "b": {"c": {}, "d": []}, "a2": [[[]], {"e": [{}]}]})";
  nlohmann::json value;
  std::string error;
  ASSERT_TRUE(engine::ParseJsonText(text, value, error)) << error;
  EXPECT_EQ(value, nlohmann::json::parse(text));

  ASSERT_TRUE(engine::ParseJsonText(R"({"k": 1, "k": 2})", value, error)) << error;
  EXPECT_EQ(value, nlohmann::json::parse(R"({"k": 2})")) << "the last of duplicate keys counts";
  // The deepest text still accepted; one level more is refused in the next test.
  ASSERT_TRUE(engine::ParseJsonText(Nested(engine::kMaxJsonDepth), value, error)) << error;
  // Brackets in strings are text, however many.
  const std::string brackets =
      "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]";
  // The escaped quote in the middle does not end the string, so the 100 braces after it are text
  // as well, though there are more of them than the depth limit.
  ASSERT_TRUE(engine::ParseJsonText(brackets, value, error)) << error;
}

TEST(JsonTextTest, BadTextIsRefusedInOneLineGivingItsPlace) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"[1, }",
       "parse error at line 1, column 5: syntax error while parsing value - unexpected '}'; "
       "expected '[', '{', or a literal"},
      {"{\"t\":\n  1e999}", "parse error at line 2, column 7: number overflow parsing '1e999'"},
      {"[-1e400]", "parse error at line 1, column 7: number overflow parsing '-1e400'"},
      {"{\"a\": 1} 2",
       "parse error at line 1, column 10: syntax error while parsing value - unexpected number "
       "literal; expected end of input"},
      {"",
       "parse error at line 1, column 1: syntax error while parsing value - unexpected end of "
       "input; expected '[', '{', or a literal"},
      {Nested(engine::kMaxJsonDepth + 1),
       "parse error at line 1, column 65: arrays and objects nested more than 64 deep"},
      // The library itself takes this depth; anything walking the value would not.
      {"\n{\"a\": " + Nested(100000) + "}",
       "parse error at line 2, column 70: arrays and objects nested more than 64 deep"},
  };
  for (const Case& c : cases) {
    // A value no case would produce, to show that a refused text leaves the output as it was.
    nlohmann::json value = 7;
    std::string error;
    // Cut to 40 characters because the deepest case is over 200000 long.
    EXPECT_FALSE(engine::ParseJsonText(c.text, value, error)) << c.text.substr(0, 40);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(value, 7) << "untouched";
  }
}

TEST(JsonTextTest, OneLineEscapesControlCharacters) {
  // Line break, return and tab get their short escapes, other control characters and 7f the
  // four-digit form. The bytes of é are above 7f and pass unchanged.
  EXPECT_EQ(engine::OneLine("a\nb\r\tc\x01\x7f é"), "a\\nb\\r\\tc\\u0001\\u007f é");
}

}  // namespace
