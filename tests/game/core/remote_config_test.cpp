/*
 * Tests the two ways a RemoteConfig record gets filled. ParseRemoteConfig is told how many levels
 * exist, so it can supply and check level bounds; ParseFetchedRemoteConfig works without that
 * count and lays the fields it finds over the values already held. Both report an error led by the
 * source name and leave the record alone when they refuse.
 */
#include "game/core/remote_config.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(RemoteConfigFile, AbsentBoundsFitTheCatalogue) {
  RemoteConfig c;
  std::string error;
  // The argument 10 is the number of levels, so absent bounds settle on the last index, 10 - 1 =
  // 9, and the loop starts there too.
  ASSERT_TRUE(ParseRemoteConfig("{}", "remote_config.json", 10, c, error)) << error;
  EXPECT_EQ(c.MaxLevel, 9);
  EXPECT_EQ(c.LoopStartLevel, 9);
  EXPECT_EQ(c.LevelRewardPrice, 50);

  ASSERT_TRUE(ParseRemoteConfig(
      R"({"LoopStartLevel": 4, "LevelRewardPrice": 75,
          "Levels": [{"ID": 7, "Order": 2}, {"ID": 3, "Order": 1}]})",
      "remote_config.json", 10, c, error))
      << error;
  EXPECT_EQ(c.MaxLevel, 9);
  EXPECT_EQ(c.LoopStartLevel, 4);
  EXPECT_EQ(c.LevelRewardPrice, 75);
  ASSERT_EQ(c.Levels.size(), 2u);
  // Entries stay in file order; sorted by Order, ID 3 would come first.
  EXPECT_EQ(c.Levels[0].ID, 7);
  EXPECT_EQ(c.Levels[1].Order, 1);
}

TEST(RemoteConfigFile, BoundsPastTheLastLevelAreRefusedAndTheRecordKept) {
  // LoopStartLevel is limited by the MaxLevel read with it, 5, and not by the last level, 9. The
  // ID 4294967296 is 2^32, which cut down to 32 bits would be 0 and pass the range; the message
  // shows the full number, so the check must come before any narrowing.
  const struct {
    const char* text;
    const char* error;
  } rows[] = {
      {R"({"MaxLevel": 10})",
       "remote_config.json: MaxLevel: expected a level index from 0 to 9 (the last level), got 10"},
      {R"({"MaxLevel": -1})",
       "remote_config.json: MaxLevel: expected a level index from 0 to 9 (the last level), got -1"},
      {R"({"MaxLevel": 5, "LoopStartLevel": 6})",
       "remote_config.json: LoopStartLevel: expected a level index from 0 to MaxLevel (5), got 6"},
      {R"({"LevelRewardPrice": -50})",
       "remote_config.json: LevelRewardPrice: expected coins from 0 to 10000, got -50"},
      {R"({"LevelRewardPrice": 2147483647})",
       "remote_config.json: LevelRewardPrice: expected coins from 0 to 10000, got 2147483647"},
      {R"({"Levels": [{"ID": 1, "Order": -1}]})",
       "remote_config.json: Levels[0].Order: expected an Order from 0 to 9999, got -1"},
      {R"({"Levels": [{"ID": 4294967296, "Order": 1}]})",
       "remote_config.json: Levels[0].ID: expected a level id from 0 to 9999, got 4294967296"},
      {R"({"Levels": [{"ID": 1}]})", "remote_config.json: Levels[0].Order: missing field"},
      {R"({"MaxLevels": 3})",
       "remote_config.json: MaxLevels: unknown field (expected one of MaxLevel, LoopStartLevel, "
       "LevelRewardPrice, LevelRewardMultiplier, HammerMultiplier, RainbowMultiplier, "
       "BombMultiplier, PlaneMultiplier, Levels, LevelIndex)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    RemoteConfig c;
    // Differs from the 9 an absent bound would be given, so the last check notices a write by a
    // refused parse.
    c.MaxLevel = 3;
    std::string error;
    EXPECT_FALSE(ParseRemoteConfig(row.text, "remote_config.json", 10, c, error));
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(c.MaxLevel, 3);
  }
}

TEST(FetchedRemoteConfig, ReadsEveryFieldAndKeepsWhatItLeavesOut) {
  RemoteConfig c;
  c.LevelRewardPrice = 50;
  // The record starts with one level entry, which input without Levels must not clear.
  c.Levels = {{1, 1}};
  std::string error;
  ASSERT_TRUE(ParseFetchedRemoteConfig(
      R"({"MaxLevel": 59, "LoopStartLevel": 40, "LevelRewardPrice": 80,
          "LevelRewardMultiplier": 20, "HammerMultiplier": 20, "RainbowMultiplier": 35,
          "BombMultiplier": 30, "PlaneMultiplier": 30, "LevelIndex": 1})",
      "LevelConfig", c, error))
      << error;
  // Bounds past any catalogue are kept as they came: play follows the shipped ones.
  EXPECT_EQ(c.MaxLevel, 59);
  EXPECT_EQ(c.LoopStartLevel, 40);
  EXPECT_EQ(c.LevelRewardPrice, 80);
  EXPECT_EQ(c.LevelRewardMultiplier, 20);
  EXPECT_EQ(c.HammerMultiplier, 20);
  EXPECT_EQ(c.RainbowMultiplier, 35);
  EXPECT_EQ(c.BombMultiplier, 30);
  EXPECT_EQ(c.PlaneMultiplier, 30);
  EXPECT_EQ(c.LevelIndex, 1);
  ASSERT_EQ(c.Levels.size(), 1u) << "no Levels: the record's stay";

  // A second record holding one field changes that field and leaves the price at 80 from the first
  // parse.
  ASSERT_TRUE(ParseFetchedRemoteConfig(R"({"LevelIndex": 2})", "LevelConfig", c, error)) << error;
  EXPECT_EQ(c.LevelIndex, 2);
  EXPECT_EQ(c.LevelRewardPrice, 80);
}

TEST(FetchedRemoteConfig, ABadRecordIsRefusedWithItsFieldAndTheRecordKept) {
  const struct {
    const char* text;
    const char* error;
  } rows[] = {
      {R"({"LevelRewardPrice": 3000000000})",
       "LevelConfig: LevelRewardPrice: expected coins from 0 to 10000, got 3000000000"},
      {R"({"LevelRewardPrice": 10001})",
       "LevelConfig: LevelRewardPrice: expected coins from 0 to 10000, got 10001"},
      {R"({"LevelIndex": "NewLevels"})",
       "LevelConfig: LevelIndex: expected an integer, got \"NewLevels\""},
      {R"(["LevelRewardPrice", 80])", "LevelConfig: expected an object, got an array"},
      {R"({"LevelRewardPrice": 80)", "LevelConfig: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    RemoteConfig c;
    // A starting price inside the allowed range, and different from the 80 and 10001 in the rows,
    // makes a partial write visible.
    c.LevelRewardPrice = 50;
    std::string error;
    EXPECT_FALSE(ParseFetchedRemoteConfig(row.text, "LevelConfig", c, error));
    // Only the start is compared because the unclosed object in the last row pins down just the
    // source name, leaving the wording of a syntax error open.
    EXPECT_TRUE(error.starts_with(row.error)) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(c.LevelRewardPrice, 50);
  }
}

}  // namespace
}  // namespace game
