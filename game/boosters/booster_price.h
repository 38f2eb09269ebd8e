#pragma once

#include "game/boosters/power_up_type.h"

namespace game {

/// How many level rewards the booster shop's offer of a booster is worth: hammer 10, colour
/// ball 20, bomb ball 15, planes 25.
int PriceFactor(PowerUpType type);

/// The coin price of the booster shop's offer (two boosters): the level reward times the
/// booster's factor, rounded to the nearest multiple of 50 with a tie going to the even multiple.
/// Without a remote configuration there is no level reward to price from: pass 0, which prices
/// every booster at 0.
int BoosterPrice(int levelRewardPrice, PowerUpType type);

}  // namespace game
