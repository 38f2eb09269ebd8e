#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"
#include "game/economy/reward_type.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace game {

class BoosterStockHandler;
class DailyObjectHandler;
class RewardBase;
class RewardHandler;
class SpinLuck;

/// What a daily reward screen shares: today's wheel, the day's spin markers, and the reward
/// panel from which the won reward is collected once, or twice over after a rewarded video. A
/// collected reward pops up over the screen (`RewardController`), is added and saved at once,
/// and flies to the coin counter or to its booster.
class DailyBaseController : public engine::Component {
 public:
  /// Today's wheel.
  std::shared_ptr<const SpinLuck> dailyLuck;
  PlacementType placementType = PlacementType::DailyLuckSpin;
  /// The reward of the last spin until it is collected; empty while a spin runs and once
  /// collected, so that a reward is paid once.
  std::shared_ptr<const RewardBase> givenReward;
  /// The day's spin markers, in order.
  std::vector<engine::Ref<DailyObjectHandler>> DailyObjectHandlers;
  /// Spins used today: the index of the next marker.
  int DailyItemIterator = 0;
  /// The won reward with the collect and collect-twice buttons.
  engine::Required<engine::GameObject> rewardPanel{this, "rewardPanel"};
  /// Where the collected reward's popup shows.
  engine::Required<engine::Transform> rewardParent{this, "rewardParent"};
  /// Where won coins fly: the coin of the main menu's counter.
  engine::Optional<engine::Transform> coinTarget{this, "coinTarget"};
  /// The player's boosters on the screen, where a won booster flies.
  engine::WireList<BoosterStockHandler> boosterStock{this, "boosterStock"};
  /// The picture that flies to the booster won.
  engine::Optional<engine::Image> boosterFlight{this, "boosterFlight"};
  /// Raised by each payment, with what it gave (twice the reward after the video).
  engine::Event<const RewardBase&> onRewardGiven;

  /// Shows `luck` on the screen.
  virtual void LoadDailyLuckToUIPanel(std::shared_ptr<const SpinLuck> luck) = 0;
  /// The screen's button on the navigation bar was pressed.
  virtual void OnClickDailyButton() = 0;
  /// The markers from the spins left today.
  virtual void RefreshDailyItems() = 0;

  /// The collect button: hides the panel and pays the reward once.
  void OnClickedCollectReward();
  /// The collect-twice button: a `SpinDoubleReward` rewarded video, whose reward is
  /// `GiveDoubleReward`.
  void OnClickedCollectDoubleReward();
  /// Hides the panel and pays the reward twice, unless it has been collected.
  void GiveDoubleReward();
  /// Pays `multipler` times the reward not yet collected: a new record of its kind shows as a
  /// popup under `rewardParent`, is added to the coins or the booster count (saved at once)
  /// and flies to them. Nothing once collected.
  void GiveReward(int multipler);

  /// A booster's flight killed on its way (the main menu kills every tween when it opens) lands
  /// at once.
  void Update() override;

 private:
  void FlyReward(const RewardBase& reward, engine::GameObject* popup);
  void LaunchBooster();
  void LandBooster();

  /// The booster won on its way: the popup it leaves and the stock it lands in.
  engine::Ref<RewardHandler> _boosterFrom;
  engine::Ref<BoosterStockHandler> _boosterLanding;
};

}  // namespace game
