#pragma once

#include "game/boosters/power_up_type.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// What a reward gives. The values are 32-bit and also index the reward popup's pictures
/// (`RewardController::rewardSprites_AB`); 1 is given by no reward.
enum class RewardType : std::int32_t {
  GOLD = 0,
  BOOSTER_Hammer = 2,
  BOOSTER_Rainbow = 3,
  BOOSTER_Bomb = 4,
  BOOSTER_Plane = 5,
};

/// Every reward type, in value order.
inline constexpr std::array<RewardType, 5> kRewardTypes = {
    RewardType::GOLD, RewardType::BOOSTER_Hammer, RewardType::BOOSTER_Rainbow,
    RewardType::BOOSTER_Bomb, RewardType::BOOSTER_Plane};

/// Where a reward comes from.
enum class PlacementType : std::int32_t {
  DailyLuckSpin = 0,  ///< the daily spin's wheel
};

/// The type's name, spelled as the enumerator; empty outside the enumeration.
std::string_view ToString(RewardType value);
/// The type named exactly `name`.
std::optional<RewardType> RewardTypeFromName(std::string_view name);
/// The booster a booster reward adds to; none for coins.
std::optional<PowerUpType> BoosterOf(RewardType type);

}  // namespace game
