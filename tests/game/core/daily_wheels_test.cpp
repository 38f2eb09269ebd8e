/*
 * Tests ParseDailyWheels on JSON built in memory, without the shipped folder. One good document of
 * two wheels is parsed and read back; then each row of a table makes a single edit to that
 * document and expects the parse to fail with one exact line. The booster list passed in matters
 * as well, since a slice may only give a booster found in it.
 */
#include "game/core/daily_wheels.h"

#include "tests/game/core/content_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

/// Every booster but the planes.
std::vector<BoosterSettings> Boosters() {
  // The planes are left out on purpose: a row below asks for BOOSTER_Plane, a valid reward name,
  // and must be refused only because its booster is not in this list.
  std::vector<BoosterSettings> boosters;
  for (const PowerUpType type :
       {PowerUpType::Hammer, PowerUpType::ColorfulBall, PowerUpType::BombBall}) {
    BoosterSettings booster;
    // Only the type is set; the other settings keep their defaults.
    booster.PowerUpType = type;
    boosters.push_back(booster);
  }
  return boosters;
}

/// A good file: a wheel of four slices, then one of two.
json GoodDailyWheels() {
  // In the JSON library's brace lists, a list made up only of pairs that start with a string
  // becomes an object, and another list becomes an array. Each slice is thus an object and Rewards
  // an array of them, which depends on the exact nesting of the braces.
  const json four = {
      {"Name", "First"},
      {"Description", "Coins and a hammer"},
      {"DailyCount", 3},
      {"Rewards",
       {{{"RewardType", "GOLD"}, {"Amount", 25}, {"Picture", "Coin"}},
        {{"RewardType", "BOOSTER_Hammer"}, {"Amount", 2}, {"Picture", "Hammer"}},
        {{"RewardType", "BOOSTER_Rainbow"}, {"Amount", 1}, {"Picture", "ColorfulBall"}},
        {{"RewardType", "GOLD"}, {"Amount", 500}, {"Picture", "CoinPile"}}}}};
  // Just two slices, the fewest allowed, so that removing one is enough to make the wheel invalid.
  const json two = {{"Name", "Second"},
                    {"Description", "Coins"},
                    {"DailyCount", 1},
                    {"Rewards",
                     {{{"RewardType", "GOLD"}, {"Amount", 10}, {"Picture", "Coins"}},
                      {{"RewardType", "BOOSTER_Bomb"}, {"Amount", 1}, {"Picture", "BombBall"}}}}};
  return {{"wheels", {four, two}}};
}

TEST(DailyWheelsFile, TheCycleOfWheelsWithTheirSlicesInOrder) {
  std::vector<DailyWheel> wheels;
  std::string error;
  ASSERT_TRUE(
      ParseDailyWheels(GoodDailyWheels().dump(), "daily_spin.json", Boosters(), wheels, error))
      << error;
  // ASSERT, because the lines below index into the wheels, and the same goes for the slices.
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[0].Name, "First");
  EXPECT_EQ(wheels[0].Description, "Coins and a hammer");
  EXPECT_EQ(wheels[0].DailyCount, 3);
  ASSERT_EQ(wheels[0].Rewards.size(), 4u);
  // Slices are looked up by position: the second and the last of the first wheel show that the
  // file's order is kept.
  EXPECT_EQ(wheels[0].Rewards[1].RewardType, RewardType::BOOSTER_Hammer);
  EXPECT_EQ(wheels[0].Rewards[1].Amount, 2);
  EXPECT_EQ(wheels[0].Rewards[1].Picture, RewardPicture::Hammer);
  EXPECT_EQ(wheels[0].Rewards[3].Picture, RewardPicture::CoinPile);
  EXPECT_EQ(wheels[1].Rewards[1].RewardType, RewardType::BOOSTER_Bomb);
}

TEST(DailyWheelsFile, BadRecordsAreRefusedWithOneLineAndTheCycleKept) {
  // Seven valid slices, so that only their number can be at fault: 360 / 7 is about 51.4 degrees,
  // while 8 slices would take 45 each.
  const json seven =
      json::array({json{{"RewardType", "GOLD"}, {"Amount", 5}, {"Picture", "Coin"}},
                   json{{"RewardType", "GOLD"}, {"Amount", 5}, {"Picture", "Coin"}},
                   json{{"RewardType", "GOLD"}, {"Amount", 5}, {"Picture", "Coin"}},
                   json{{"RewardType", "GOLD"}, {"Amount", 5}, {"Picture", "Coin"}},
                   json{{"RewardType", "GOLD"}, {"Amount", 5}, {"Picture", "Coin"}},
                   json{{"RewardType", "GOLD"}, {"Amount", 5}, {"Picture", "Coin"}},
                   json{{"RewardType", "GOLD"}, {"Amount", 5}, {"Picture", "Coin"}}});
  // The rows hold bare pointers to their text, so this string has to live as long as the table.
  const std::string sevenText = seven.dump();
  const struct {
    const char* pointer;
    const char* value;  ///< JSON text; null removes the field
    const char* error;
  } rows[] = {
      {"/wheels", "[]", "daily_spin.json: wheels: expected at least one wheel, got none"},
      {"/wheels/1/Name", R"("")",
       "daily_spin.json: wheels[1].Name: expected a text that is not empty, got \"\""},
      {"/wheels/0/Description", nullptr, "daily_spin.json: wheels[0].Description: missing field"},
      {"/wheels/0/DailyCount", "0",
       "daily_spin.json: wheels[0].DailyCount: expected 1 to 5 spins a day, got 0"},
      {"/wheels/0/DailyCount", "6",
       "daily_spin.json: wheels[0].DailyCount: expected 1 to 5 spins a day, got 6"},
      {"/wheels/1/Rewards/1", nullptr,
       "daily_spin.json: wheels[1].Rewards: expected slices of a whole number of degrees each "
       "(2, 3, 4, 5, 6, 8, 9, 10 or 12 of them), got 1"},
      {"/wheels/1/Rewards", sevenText.c_str(),
       "daily_spin.json: wheels[1].Rewards: expected slices of a whole number of degrees each "
       "(2, 3, 4, 5, 6, 8, 9, 10 or 12 of them), got 7"},
      {"/wheels/0/Rewards/2/RewardType", R"("HEART")",
       "daily_spin.json: wheels[0].Rewards[2].RewardType: expected one of GOLD, BOOSTER_Hammer, "
       "BOOSTER_Rainbow, BOOSTER_Bomb or BOOSTER_Plane, got \"HEART\""},
      {"/wheels/0/Rewards/1/RewardType", R"("BOOSTER_Plane")",
       "daily_spin.json: wheels[0].Rewards[1].RewardType: expected a reward whose booster is in "
       "boosters.json, got BOOSTER_Plane"},
      {"/wheels/0/Rewards/0/Amount", "0",
       "daily_spin.json: wheels[0].Rewards[0].Amount: expected 1 or more, got 0"},
      {"/wheels/0/Rewards/0/Picture", R"("Chest")",
       "daily_spin.json: wheels[0].Rewards[0].Picture: expected one of Coin, Coins, CoinPile, "
       "Hammer, ColorfulBall, BombBall or Plane, got \"Chest\""},
      {"/wheels/0/Rewards/0/Picture", R"("Hammer")",
       "daily_spin.json: wheels[0].Rewards[0].Picture: expected a picture of GOLD (Coin, Coins or "
       "CoinPile), got \"Hammer\""},
      {"/wheels/0/Rewards/1/Picture", R"("Coins")",
       "daily_spin.json: wheels[0].Rewards[1].Picture: expected a picture of BOOSTER_Hammer "
       "(Hammer), got \"Coins\""},
      {"/wheels/0/Rewards/1/Image", R"("Hammer")",
       "daily_spin.json: wheels[0].Rewards[1].Image: unknown field (expected one of RewardType, "
       "Amount, Picture)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.pointer) + " = " + (row.value ? row.value : "(removed)"));
    // Every row starts again from the good document, so its edit is the only fault and the rows
    // can stand in any order.
    const std::string file =
        content_test::Apply(GoodDailyWheels().dump(), {row.pointer, row.value});
    // One default wheel acts as a marker. The good document has two, so a parser that filled or
    // cleared the output before refusing the file would change the size checked at the end.
    std::vector<DailyWheel> kept(1);
    std::string error;
    EXPECT_FALSE(ParseDailyWheels(file, "daily_spin.json", Boosters(), kept, error));
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(kept.size(), 1u);
  }
}

}  // namespace
}  // namespace game
