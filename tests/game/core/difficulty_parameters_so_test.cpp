/*
 * Checks how difficulty settings are read from JSON text: a good text fills a whole new record,
 * while a bad one yields a one-line error and leaves the caller's record as it was. Both tests set
 * FirstLevel to 9 before calling ParseDifficultyParameters, so the value found afterwards shows
 * whether the record was replaced or kept. Error lines are compared in full, so their wording is
 * part of what is tested.
 */
#include "game/core/difficulty_parameters_so.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(DifficultyParameters, AbsentFieldsKeepTheDefaultsOfANewRecord) {
  DifficultyParametersSO p;
  // 9 is neither the default nor in the text, so reading 0 below proves that a parse starts from a
  // fresh record instead of merging into the caller's.
  p.FirstLevel = 9;
  std::string error;
  ASSERT_TRUE(ParseDifficultyParameters("{}", "difficulty.json", p, error)) << error;
  EXPECT_FALSE(p.HasDifficultyAdjuster);
  EXPECT_EQ(p.FirstLevel, 0);
  EXPECT_EQ(p.LoseStreakCountToProtocol, 2);
  // The extra parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(p.WinStreakLimits, (std::array<int, 4>{2, 3, 4, 5}));
  EXPECT_EQ(p.MoveAdjustedValues, (std::array<int, 4>{0, -1, -2, -3}));
  EXPECT_EQ(p.HelpPossibilityPercentage, 70);
  EXPECT_EQ(p.ObjectCountToCheck, 4);

  ASSERT_TRUE(ParseDifficultyParameters(
      R"({"HasDifficultyAdjuster": true, "FirstLevel": 3, "LoseStreakCountToProtocol": 1,
          "WinStreakLimits": [2, 4, 6, 8], "MoveAdjustedValues": [0, -2, -3, -5],
          "HelpPossibilityPercentage": 55.5, "ObjectCountToCheck": 2})",
      "difficulty.json", p, error))
      << error;
  EXPECT_TRUE(p.HasDifficultyAdjuster);
  EXPECT_EQ(p.FirstLevel, 3);
  EXPECT_EQ(p.WinStreakLimits, (std::array<int, 4>{2, 4, 6, 8}));
  EXPECT_EQ(p.MoveAdjustedValues[3], -5);
  EXPECT_FLOAT_EQ(p.HelpPossibilityPercentage, 55.5f);
  EXPECT_EQ(p.ObjectCountToCheck, 2);
}

TEST(DifficultyParameters, BadFieldsAreRefusedAndTheRecordKept) {
  // [2, 5, 4, 6] fails at index 2, as 4 does not exceed the 5 before it, while [2, 3, 4, 101]
  // rises properly and fails on the range.
  const struct {
    const char* text;
    const char* error;
  } rows[] = {
      {R"({"WinStreakLimits": [2, 3, 4]})",
       "difficulty.json: WinStreakLimits: expected 4 entries, got 3"},
      {R"({"WinStreakLimits": [2, 5, 4, 6]})",
       "difficulty.json: WinStreakLimits[2]: expected more than the limit "
       "before (5), got 4"},
      {R"({"MoveAdjustedValues": [0, 1, -2, -3]})",
       "difficulty.json: MoveAdjustedValues[1]: expected a move change from -99 to 0, got 1"},
      // Taking more moves than any level has would overflow the move count.
      {R"({"MoveAdjustedValues": [0, -1, -2, -2147483648]})",
       "difficulty.json: MoveAdjustedValues[3]: expected a move change from -99 to 0, got "
       "-2147483648"},
      {R"({"WinStreakLimits": [2, 3, 4, 101]})",
       "difficulty.json: WinStreakLimits[3]: expected a streak from 0 to 100, got 101"},
      {R"({"ObjectCountToCheck": 0})",
       "difficulty.json: ObjectCountToCheck: expected a piece count from 1 to 100, got 0"},
      {R"({"LoseStreakCountToProtocol": 0})",
       "difficulty.json: LoseStreakCountToProtocol: expected a streak from 1 to 100, got 0"},
      {R"({"FirstLevel": 10000})",
       "difficulty.json: FirstLevel: expected a level index from 0 to 9999, got 10000"},
      {R"({"HelpPossibilityPercentage": 120})",
       "difficulty.json: HelpPossibilityPercentage: expected a percentage from 0 to 100, got 120"},
      {R"({"HasDifficultyAdjuster": "yes"})",
       "difficulty.json: HasDifficultyAdjuster: expected true or false, got "
       "\"yes\""},
      {R"({"FirstLevel": 1, "Firstlevel": 2})",
       "difficulty.json: Firstlevel: unknown field (expected one of "
       "HasDifficultyAdjuster, "
       "FirstLevel, LoseStreakCountToProtocol, WinStreakLimits, "
       "MoveAdjustedValues, "
       "HelpPossibilityPercentage, ObjectCountToCheck)"},
      {"[]", "difficulty.json: expected an object, got an array"},
  };
  for (const auto& row : rows) {
    DifficultyParametersSO p;
    p.FirstLevel = 9;
    std::string error;
    EXPECT_FALSE(ParseDifficultyParameters(row.text, "difficulty.json", p, error)) << row.text;
    EXPECT_EQ(error, row.error);
    // The row with the unknown Firstlevel also holds a valid FirstLevel of 1, yet 9 must remain:
    // nothing read beside a fault may reach the record.
    EXPECT_EQ(p.FirstLevel, 9);
  }
}

}  // namespace
}  // namespace game
