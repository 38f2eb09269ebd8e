#pragma once

#include "game/core/vocabulary.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace game {

/// The four boosters. The values are saved and authored data; the names are also the rewarded-ad
/// placement names of the booster shop, so both never change.
enum class PowerUpType : std::int32_t { Hammer = 0, ColorfulBall = 1, BombBall = 2, Plane = 3 };

/// Every booster, in value order.
inline constexpr std::array<PowerUpType, 4> kPowerUpTypes = {
    PowerUpType::Hammer, PowerUpType::ColorfulBall, PowerUpType::BombBall, PowerUpType::Plane};

/// The booster's name, spelled as the enumerator; empty for a value outside the enumeration.
std::string_view ToString(PowerUpType value);
/// The booster named exactly `name` (case-sensitive).
std::optional<PowerUpType> PowerUpTypeFromName(std::string_view name);

template <>
std::span<const std::string_view> EnumNames<PowerUpType>();

}  // namespace game
