#pragma once

#include "game/economy/reward_type.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace game {

/// A reward: an amount of coins or of one booster. Rewards are authored records that never
/// change once made; a doubled reward is a new record of the same class (`WithAmount`).
///
/// The class tree: `GoldReward` and `PowerupReward`, and the daily spin's kinds of them, which
/// carry the picture their wheel slice shows (`SpinGoldReward`, `SpinPowerupReward`, through
/// `IDailyReward`).
class RewardBase {
 public:
  virtual ~RewardBase() = default;

  ::game::RewardType RewardType = ::game::RewardType::GOLD;
  int Amount = 0;

  /// The reward's own step once `RewardController::GiveReward` has credited its coins or
  /// boosters from `placementType`. Every concrete class has its own: a record whose class
  /// has none cannot be made.
  virtual void ApplyItemTransaction(PlacementType placementType) const = 0;
  /// A new record of this record's class, the same in all but `Amount`, which is `amount`.
  virtual std::shared_ptr<RewardBase> WithAmount(int amount) const = 0;

 protected:
  RewardBase(::game::RewardType type, int amount) : RewardType(type), Amount(amount) {}
  RewardBase(const RewardBase&) = default;
};

/// Coins.
class GoldReward : public RewardBase {
 public:
  explicit GoldReward(int amount) : RewardBase(::game::RewardType::GOLD, amount) {}

  /// Writes one log line: the coins given and where they came from.
  void ApplyItemTransaction(PlacementType placementType) const override;
  std::shared_ptr<RewardBase> WithAmount(int amount) const override;
};

/// One booster, `Amount` of it; `RewardType` is one of the BOOSTER_ types.
class PowerupReward : public RewardBase {
 public:
  PowerupReward(::game::RewardType type, int amount) : RewardBase(type, amount) {}

  /// Writes one log line: the boosters given and where they came from.
  void ApplyItemTransaction(PlacementType placementType) const override;
  std::shared_ptr<RewardBase> WithAmount(int amount) const override;
};

/// A reward the daily wheel offers: it has the picture its slice shows.
class IDailyReward {
 public:
  virtual ~IDailyReward() = default;
  virtual std::shared_ptr<engine::Sprite> Image() const = 0;
};

/// Coins on a daily wheel.
class SpinGoldReward final : public GoldReward, public IDailyReward {
 public:
  SpinGoldReward(int amount, std::shared_ptr<engine::Sprite> picture)
      : GoldReward(amount), image(std::move(picture)) {}

  std::shared_ptr<engine::Sprite> image;

  std::shared_ptr<engine::Sprite> Image() const override { return image; }
  std::shared_ptr<RewardBase> WithAmount(int amount) const override;
};

/// Boosters on a daily wheel.
class SpinPowerupReward final : public PowerupReward, public IDailyReward {
 public:
  SpinPowerupReward(::game::RewardType type, int amount, std::shared_ptr<engine::Sprite> picture)
      : PowerupReward(type, amount), image(std::move(picture)) {}

  std::shared_ptr<engine::Sprite> image;

  std::shared_ptr<engine::Sprite> Image() const override { return image; }
  std::shared_ptr<RewardBase> WithAmount(int amount) const override;
};

}  // namespace game
