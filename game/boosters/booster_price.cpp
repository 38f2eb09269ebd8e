/*
 * Prices the shop's offer as level reward times a factor per booster.
 */
#include "game/boosters/booster_price.h"

#include "game/play/calculations.h"

namespace game {

int PriceFactor(PowerUpType type) {
  switch (type) {
    case PowerUpType::Hammer:
      return 10;
    case PowerUpType::ColorfulBall:
      return 20;
    case PowerUpType::BombBall:
      return 15;
    case PowerUpType::Plane:
      return 25;
  }
  return 0;
}

int BoosterPrice(int levelRewardPrice, PowerUpType type) {
  // A reward of 13 for the hammer gives 130, which rounds to 150.
  const double coins = static_cast<double>(levelRewardPrice) * PriceFactor(type);
  return static_cast<int>(Calculations::MRound(coins, 50));
}

}  // namespace game
