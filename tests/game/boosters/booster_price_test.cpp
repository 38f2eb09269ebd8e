#include "game/boosters/booster_price.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(BoosterPriceTest, TheLevelRewardTimesTheFactorRoundsToFiftiesWithTiesToEven) {
  const struct {
    int levelRewardPrice;
    int hammer, colourBall, bombBall, planes;
  } rows[] = {
      // 370 → 350, 740 → 750, 555 → 550, 925 → 900 (a tie, to the even 18 × 50).
      {37, 350, 750, 550, 900},
      // 50, 100, 75 → 100 and 125 → 100 (both ties, to the even 2 × 50).
      {5, 50, 100, 100, 100},
      // 30 → 50, 60 → 50, 45 → 50, 75 → 100 (a tie going up, to the even 2 × 50).
      {3, 50, 50, 50, 100},
      // 10, 20 and 15 round down and 25 is a tie, to the even 0 × 50.
      {1, 0, 0, 0, 0},
      {50, 500, 1000, 750, 1250},
      // No remote configuration: every price is 0.
      {0, 0, 0, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.levelRewardPrice);
    EXPECT_EQ(BoosterPrice(row.levelRewardPrice, PowerUpType::Hammer), row.hammer);
    EXPECT_EQ(BoosterPrice(row.levelRewardPrice, PowerUpType::ColorfulBall), row.colourBall);
    EXPECT_EQ(BoosterPrice(row.levelRewardPrice, PowerUpType::BombBall), row.bombBall);
    EXPECT_EQ(BoosterPrice(row.levelRewardPrice, PowerUpType::Plane), row.planes);
  }
}

}  // namespace
}  // namespace game
