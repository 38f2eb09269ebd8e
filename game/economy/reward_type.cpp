/*
 * Translates reward types to names and back, and to the boosters they add to. Both name lookups
 * search kNames, so a name from ToString reads back as the same type. BoosterOf is a separate
 * switch, so a new booster type needs an entry in each.
 */
#include "game/economy/reward_type.h"

#include <algorithm>

namespace game {
namespace {

struct Named {
  RewardType type;
  std::string_view name;
};

constexpr std::array<Named, 5> kNames = {{{RewardType::GOLD, "GOLD"},
                                          {RewardType::BOOSTER_Hammer, "BOOSTER_Hammer"},
                                          {RewardType::BOOSTER_Rainbow, "BOOSTER_Rainbow"},
                                          {RewardType::BOOSTER_Bomb, "BOOSTER_Bomb"},
                                          {RewardType::BOOSTER_Plane, "BOOSTER_Plane"}}};

}  // namespace

std::string_view ToString(RewardType value) {
  const auto it = std::find_if(kNames.begin(), kNames.end(),
                               [value](const Named& n) { return n.type == value; });
  return it == kNames.end() ? std::string_view{} : it->name;
}

std::optional<RewardType> RewardTypeFromName(std::string_view name) {
  const auto it =
      std::find_if(kNames.begin(), kNames.end(), [name](const Named& n) { return n.name == name; });
  // The match is exact: "GOLD" is found, while "gold" or the empty name ToString gives for an
  // unknown value yields nullopt.
  if (it == kNames.end()) return std::nullopt;
  return it->type;
}

std::optional<PowerUpType> BoosterOf(RewardType type) {
  switch (type) {
    case RewardType::GOLD:
      return std::nullopt;
    case RewardType::BOOSTER_Hammer:
      return PowerUpType::Hammer;
    case RewardType::BOOSTER_Rainbow:
      // The two enumerations spell this booster differently, as they do the bomb, so the pairs are
      // written out by hand.
      return PowerUpType::ColorfulBall;
    case RewardType::BOOSTER_Bomb:
      return PowerUpType::BombBall;
    case RewardType::BOOSTER_Plane:
      return PowerUpType::Plane;
  }
  return std::nullopt;
}

}  // namespace game
