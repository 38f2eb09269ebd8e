#include "game/boosters/power_up_type.h"

namespace game {
namespace {

// The values run from 0 without gaps, so a value is its name's index.
constexpr std::array<std::string_view, 4> kPowerUpTypeNames = {"Hammer", "ColorfulBall", "BombBall",
                                                               "Plane"};

}  // namespace

template <>
std::span<const std::string_view> EnumNames<PowerUpType>() {
  return kPowerUpTypeNames;
}

std::string_view ToString(PowerUpType value) {
  const auto index = static_cast<std::int64_t>(value);
  if (index < 0 || index >= static_cast<std::int64_t>(kPowerUpTypeNames.size())) return {};
  return kPowerUpTypeNames[static_cast<std::size_t>(index)];
}

std::optional<PowerUpType> PowerUpTypeFromName(std::string_view name) {
  return EnumFromName<PowerUpType>(name);
}

}  // namespace game
