/*
 * Checks that ParseBoosterSettings reads the list of boosters from JSON text and enforces the
 * rules that hold within a record and between records. Every booster type must appear exactly
 * once, though in any order, and the saved key names must be unique across the whole file. The
 * tests start from one good document and alter it, either by swapping records or by changing one
 * field. The highest level number is passed in by the caller, here 10, and bounds each Level. On a
 * refusal the output list stays as it was.
 */
#include "game/core/booster_settings.h"

#include "tests/game/core/content_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

/// A good file: the four boosters unlocking at levels 2 to 5.
json GoodBoosterSettings() {
  json list = json::array();
  // Counts up with each record, so Hammer gets 2, ColorfulBall 3, BombBall 4 and Plane 5.
  int level = 2;
  for (const char* name : {"Hammer", "ColorfulBall", "BombBall", "Plane"}) {
    // The panel and count keys are built from the booster's name with different endings, which
    // keeps all eight of them distinct.
    list.push_back({{"PowerUpType", name},
                    {"Level", level++},
                    {"Count", 2},
                    {"UnlockedTitle", std::string(name) + "!"},
                    {"UnlockedInfo", "Use it well."},
                    {"PanelHasKeyName", std::string(name) + "_Panel"},
                    {"CountHasKeyName", std::string(name) + "_Count"}});
  }
  return {{"boosters", list}};
}

TEST(BoosterSettingsFile, EveryBoosterInTheBarsOrder) {
  json file = GoodBoosterSettings();
  // Swapping the first and last record tells the file's order apart from the enum's: the result
  // must start with Plane and end with Hammer, so the parser may not sort by type.
  std::swap(file["boosters"][0], file["boosters"][3]);
  std::vector<BoosterSettings> boosters;
  std::string error;
  ASSERT_TRUE(ParseBoosterSettings(file.dump(), "boosters.json", 10, boosters, error)) << error;
  ASSERT_EQ(boosters.size(), 4u);
  EXPECT_EQ(boosters[0].PowerUpType, PowerUpType::Plane);
  EXPECT_EQ(boosters[3].PowerUpType, PowerUpType::Hammer);
  // The search goes by type and not by position, and the pointer leads into the list, so it is
  // valid only as long as the list is neither changed nor destroyed.
  const BoosterSettings* bomb = FindBooster(boosters, PowerUpType::BombBall);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->Level, 4);
  EXPECT_EQ(bomb->Count, 2);
  EXPECT_EQ(bomb->UnlockedTitle, "BombBall!");
  EXPECT_EQ(bomb->UnlockedInfo, "Use it well.");
  EXPECT_EQ(bomb->PanelHasKeyName, "BombBall_Panel");
  EXPECT_EQ(bomb->CountHasKeyName, "BombBall_Count");
  // An empty list has no match, so the result is null and callers have to check it.
  EXPECT_EQ(FindBooster({}, PowerUpType::Hammer), nullptr);
}

TEST(BoosterSettingsFile, BadRecordsAreRefusedWithOneLineAndTheListKept) {
  // Key names share one space: a panel key may not equal a count key, neither in another record
  // nor in its own, as the row that gives Hammer's count key the value Hammer_Panel shows. The
  // limits are inclusive, so 0 and 11 fail for levels 1 to 10. Removing the last record leaves
  // three valid ones, and the error then names the booster that is absent.
  const struct {
    const char* pointer;
    const char* value;  ///< JSON text; null removes the field
    const char* error;
  } rows[] = {
      {"/boosters/3", nullptr,
       "boosters.json: boosters: expected a record of each of Hammer, ColorfulBall, BombBall, "
       "Plane, got none of Plane"},
      {"/boosters/2/PowerUpType", R"("Hammer")",
       "boosters.json: boosters[2].PowerUpType: expected a booster no other record has, got "
       "Hammer (as boosters[0])"},
      {"/boosters/1/PowerUpType", R"("Rainbow")",
       "boosters.json: boosters[1].PowerUpType: expected one of Hammer, ColorfulBall, BombBall, "
       "Plane, got \"Rainbow\""},
      {"/boosters/3/CountHasKeyName", R"("Hammer_Count")",
       "boosters.json: boosters[3].CountHasKeyName: expected a saved key name no other key uses, "
       "got \"Hammer_Count\" (as boosters[0].CountHasKeyName)"},
      {"/boosters/1/PanelHasKeyName", R"("Hammer_Count")",
       "boosters.json: boosters[1].PanelHasKeyName: expected a saved key name no other key uses, "
       "got \"Hammer_Count\" (as boosters[0].CountHasKeyName)"},
      {"/boosters/0/CountHasKeyName", R"("Hammer_Panel")",
       "boosters.json: boosters[0].CountHasKeyName: expected a saved key name no other key uses, "
       "got \"Hammer_Panel\" (as boosters[0].PanelHasKeyName)"},
      {"/boosters/2/Level", "11",
       "boosters.json: boosters[2].Level: expected a level number from 1 to 10, got 11"},
      {"/boosters/2/Level", "0",
       "boosters.json: boosters[2].Level: expected a level number from 1 to 10, got 0"},
      {"/boosters/0/Count", "-1",
       "boosters.json: boosters[0].Count: expected a count from 0 to 99, got -1"},
      {"/boosters/0/Count", "2147483647",
       "boosters.json: boosters[0].Count: expected a count from 0 to 99, got 2147483647"},
      {"/boosters/0/Count", "1.5",
       "boosters.json: boosters[0].Count: expected an integer, got 1.5"},
      {"/boosters/1/UnlockedInfo", R"("")",
       "boosters.json: boosters[1].UnlockedInfo: expected a text that is not empty, got \"\""},
      {"/boosters/1/UnlockedTitle", nullptr,
       "boosters.json: boosters[1].UnlockedTitle: missing field"},
      {"/boosters/0/Price", "100",
       "boosters.json: boosters[0].Price: unknown field (expected one of PowerUpType, Level, "
       "Count, UnlockedTitle, UnlockedInfo, PanelHasKeyName, CountHasKeyName)"},
      {"/boosters", "{}", "boosters.json: boosters: expected an array, got an object"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.pointer) + " = " + (row.value ? row.value : "(removed)"));
    // Every row starts from a new good document, so exactly one change is under test.
    const std::string file =
        content_test::Apply(GoodBoosterSettings().dump(), {row.pointer, row.value});
    // One default record stands for earlier contents; a parser that cleared or filled the list
    // before finding the error would change its size.
    std::vector<BoosterSettings> kept(1);
    std::string error;
    EXPECT_FALSE(ParseBoosterSettings(file, "boosters.json", 10, kept, error));
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(kept.size(), 1u);
  }
}

}  // namespace
}  // namespace game
