/*
 * Pins the numbers and names of the booster types, which saved data relies on, and checks the
 * conversions both ways.
 */
#include "game/boosters/power_up_type.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PowerUpTypeTest, ValuesAndNamesAreTheDataFormat) {
  const struct {
    const char* name;
    int value;
  } rows[] = {{"Hammer", 0}, {"ColorfulBall", 1}, {"BombBall", 2}, {"Plane", 3}};
  ASSERT_EQ(EnumNames<PowerUpType>().size(), std::size(rows));
  ASSERT_EQ(kPowerUpTypes.size(), std::size(rows));
  // The value also serves as index into kPowerUpTypes, so the list must stay in numeric order.
  for (const auto& row : rows) {
    const auto type = static_cast<PowerUpType>(row.value);
    EXPECT_EQ(ToString(type), row.name);
    EXPECT_EQ(PowerUpTypeFromName(row.name), type) << row.name;
    EXPECT_EQ(kPowerUpTypes[row.value], type);
  }
  EXPECT_EQ(ToString(static_cast<PowerUpType>(4)), "");
  EXPECT_EQ(ToString(static_cast<PowerUpType>(-1)), "");
  // Names must match exactly, including case and spacing; anything else gives nullopt.
  for (const char* bad : {"hammer", "Colorful Ball", "Bomb", "", "Planes"}) {
    EXPECT_EQ(PowerUpTypeFromName(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace game
