/*
 * Gives the reward classes their closing log line and their way to make a copy with another
 * amount. The two ApplyItemTransaction overrides only log; RewardController::GiveReward does the
 * crediting before it calls them. The spin classes inherit the logging and override WithAmount
 * alone.
 */
#include "game/economy/reward_base.h"

#include "engine/core/log.h"

#include <string>

namespace game {
namespace {

std::string_view PlacementName(PlacementType placement) {
  switch (placement) {
    case PlacementType::DailyLuckSpin:
      return "DailyLuckSpin";
  }
  return "?";
}

void LogGiven(const RewardBase& reward, PlacementType placement) {
  engine::Log::Info("reward given: " + std::string(ToString(reward.RewardType)) + " " +
                    std::to_string(reward.Amount) + " from " +
                    std::string(PlacementName(placement)));
}

/// A copy of `reward`'s own class with another amount.
template <class T>
std::shared_ptr<RewardBase> CopyWithAmount(const T& reward, int amount) {
  // T is the class named by the calling method, so each concrete class needs its own WithAmount:
  // with GoldReward's, a SpinGoldReward would be copied as a plain GoldReward and lose its image.
  auto copy = std::make_shared<T>(reward);
  copy->Amount = amount;
  return copy;
}

}  // namespace

void GoldReward::ApplyItemTransaction(PlacementType placementType) const {
  LogGiven(*this, placementType);
}

std::shared_ptr<RewardBase> GoldReward::WithAmount(int amount) const {
  return CopyWithAmount(*this, amount);
}

void PowerupReward::ApplyItemTransaction(PlacementType placementType) const {
  LogGiven(*this, placementType);
}

std::shared_ptr<RewardBase> PowerupReward::WithAmount(int amount) const {
  return CopyWithAmount(*this, amount);
}

std::shared_ptr<RewardBase> SpinGoldReward::WithAmount(int amount) const {
  return CopyWithAmount(*this, amount);
}

std::shared_ptr<RewardBase> SpinPowerupReward::WithAmount(int amount) const {
  return CopyWithAmount(*this, amount);
}

}  // namespace game
