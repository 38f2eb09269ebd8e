#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"
#include "game/economy/reward_type.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class BasePowerUpController;
class RewardBase;
class RewardHandler;

/// Shows granted rewards as popups (a plus sign and the amount beside the picture of the
/// reward's kind) and applies rewards to the coin balance and the booster counts. One live
/// instance, published when it is created.
class RewardController final : public engine::Component {
 public:
  static inline RewardController* Instance = nullptr;

  /// The popup copied into the pool: inactive, with a `RewardHandler`.
  engine::Required<engine::GameObject> rewardPrefab{this, "rewardPrefab"};
  /// The popups made so far; the pool only grows.
  std::vector<engine::Ref<RewardHandler>> rewardHandlers;
  /// The popup's picture of each kind, indexed by the `RewardType` value.
  std::array<std::shared_ptr<engine::Sprite>, 6> rewardSprites_AB;
  /// The boosters booster rewards add to.
  engine::Required<BasePowerUpController> _hammerPowerUpController{this,
                                                                   "_hammerPowerUpController"};
  engine::Required<BasePowerUpController> _rainbowPowerUpController{this,
                                                                    "_rainbowPowerUpController"};
  engine::Required<BasePowerUpController> _bombPowerUpController{this, "_bombPowerUpController"};
  engine::Required<BasePowerUpController> _planePowerUpController{this, "_planePowerUpController"};

  /// Shows `parent` and one popup a reward under it, in order: "+" and the amount, the kind's
  /// picture, at anchored z 0 and no rotation; each grows to `scaleValue`, and unless
  /// `hasOnlyScaleUp` stays a second and shrinks back into the pool. Returns the popups'
  /// objects in reward order.
  std::vector<engine::GameObject*> ShowRewards(
      const std::vector<std::shared_ptr<const RewardBase>>& rewards, engine::Transform& parent,
      engine::Vector3 scaleValue, bool hasOnlyScaleUp);
  /// Applies each reward in order: coins go to the balance, boosters to their count (both saved
  /// at once) and the booster's button is refreshed; then every reward's
  /// `ApplyItemTransaction(placementType)`.
  void GiveReward(const std::vector<std::shared_ptr<const RewardBase>>& rewards,
                  PlacementType placementType);
  /// An idle popup of the pool made active, or a new one.
  RewardHandler* GetRewardHandler();
  /// The booster controller a reward of `type` adds to; nullptr for coins.
  BasePowerUpController* BoosterFor(RewardType type) const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
