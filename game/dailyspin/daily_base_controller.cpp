/*
 * Pays a daily reward and sends its picture from the popup to the counter it belongs to. Both ways
 * to collect end in GiveReward, which pays before any flight starts, so an interrupted animation
 * costs the player nothing. Coins are handed to CoinManager; a booster waits, then passes through
 * LaunchBooster and LandBooster. A set _boosterLanding marks a booster still on its way.
 */
#include "game/dailyspin/daily_base_controller.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/boosters/base_power_up_controller.h"
#include "game/dailyspin/booster_stock_handler.h"
#include "game/economy/coin_manager.h"
#include "game/economy/reward_base.h"
#include "game/economy/reward_controller.h"
#include "game/economy/reward_handler.h"
#include "game/services/max_manager.h"
#include "game/ui/sound_manager.h"

#include <algorithm>

namespace game {
namespace {

/// Coins that fly for a coin reward, at most; each carries a share of it.
constexpr int kFlyingCoins = 10;
/// The coins leave once the popup has grown.
constexpr float kFlightDelaySeconds = 0.35f;
/// The popup's growth and its second held (RewardHandler).
constexpr float kBoosterLeavesAfterSeconds = 1.3f;
constexpr float kBoosterFlightSeconds = 0.45f;
constexpr float kBoosterLandingScale = 0.5f;

}  // namespace

void DailyBaseController::OnClickedCollectReward() {
  if (engine::GameObject* panel = rewardPanel.get()) panel->SetActive(false);
  GiveReward(1);
}

// The panel and givenReward stay as they are until the video pays, so the single collect remains
// open if it does not.
void DailyBaseController::OnClickedCollectDoubleReward() {
  if (MaxManager* ads = MaxManager::instance) ads->ShowRewardedAd(RewardedTypes::SpinDoubleReward);
}

void DailyBaseController::GiveDoubleReward() {
  if (!givenReward) return;
  if (engine::GameObject* panel = rewardPanel.get()) panel->SetActive(false);
  GiveReward(2);
}

void DailyBaseController::GiveReward(int multipler) {
  RewardController* rewards = RewardController::Instance;
  engine::Transform* parent = rewardParent.get();
  // Tested before anything changes, so a missing manager or parent leaves the reward uncollected.
  if (!givenReward || !rewards || !parent) return;
  // A reward of 50 with a multiplier of 2 becomes a new record of 100; the shared original is
  // const and keeps its 50.
  const std::shared_ptr<const RewardBase> paid =
      givenReward->WithAmount(multipler * givenReward->Amount);
  // Cleared before the payment and the event, so a handler that calls back in here finds nothing
  // to pay again.
  givenReward = nullptr;
  const std::vector<engine::GameObject*> popups =
      rewards->ShowRewards({paid}, *parent, {1, 1, 1}, false);
  rewards->GiveReward({paid}, placementType);
  FlyReward(*paid, popups.empty() ? nullptr : popups.front());
  onRewardGiven.Raise(*paid);
}

void DailyBaseController::FlyReward(const RewardBase& reward, engine::GameObject* popup) {
  RewardHandler* shown = popup ? popup->GetComponent<RewardHandler>() : nullptr;
  if (reward.RewardType == RewardType::GOLD) {
    CoinManager* coins = CoinManager::instance;
    // From the popup's coin, clear of its amount.
    if (coins && shown && shown->targetImage && coinTarget) {
      // A reward of 4 sends 4 coins; one of 250 sends 10 that share it.
      coins->FlyPaidGolds(shown->targetImage->transform(), *coinTarget, reward.Amount,
                          std::min(reward.Amount, kFlyingCoins), kFlightDelaySeconds);
    }
    return;
  }
  const std::optional<PowerUpType> type = BoosterOf(reward.RewardType);
  // An empty `type` equals no PowerUpType, so a reward that is not a booster finds no stock and
  // gets no flight.
  const auto stock = std::find_if(boosterStock.begin(), boosterStock.end(), [&](auto* held) {
    return held && held->booster && held->booster->PowerUpType == type;
  });
  engine::Image* flight = boosterFlight.get();
  if (stock == boosterStock.end() || !flight || !shown) return;
  _boosterLanding = *stock;
  _boosterFrom = shown;
  engine::Transform& picture = flight->transform();
  // There is a single flight picture, so tweens left from an earlier flight must not move it
  // during this one.
  engine::Tweens::Kill(&picture);
  // The booster leaves the popup's picture as the popup starts to shrink away.
  engine::Ref<DailyBaseController> self(this);
  // The wait is targeted at the picture so that Update sees it as tweening; otherwise Update would
  // land the booster during the wait. At time scale 0 it runs on unscaled time, as scaled time
  // would never pass.
  engine::Tweens::Sequence()
      .AppendInterval(kBoosterLeavesAfterSeconds)
      .AppendCallback([self] {
        // The screen may be destroyed during the wait, so it is reached through a Ref and tested.
        if (DailyBaseController* screen = self.get()) screen->LaunchBooster();
      })
      .SetUpdate(engine::Time::TimeScale() == 0)
      .SetTarget(&picture, flight->gameObject()->LifeToken());
}

void DailyBaseController::LaunchBooster() {
  engine::Image* flight = boosterFlight.get();
  const RewardHandler* from = _boosterFrom.get();
  const BoosterStockHandler* to = _boosterLanding.get();
  // Landing without a flight still refreshes the stock, if there is one, and clears the pending
  // state.
  if (!flight || !from || !from->targetImage || !to || !to->booster) {
    LandBooster();
    return;
  }
  flight->sprite = to->booster->UnlockedImage;
  // Shown first: an element placed as it shows would be put back at its anchors.
  flight->gameObject()->SetActive(true);
  engine::Transform& picture = flight->transform();
  picture.SetPosition(from->targetImage->transform().position());
  picture.SetLocalScale({1, 1, 1});
  // Read again, because the time scale may have changed during the wait.
  const bool unscaled = engine::Time::TimeScale() == 0;
  engine::Tweens::Scale(picture, kBoosterLandingScale, kBoosterFlightSeconds).SetUpdate(unscaled);
  engine::Ref<DailyBaseController> self(this);
  // InBack pulls the picture back a little before it heads for the stock, whose position is taken
  // once, at launch.
  engine::Tweens::Move(picture, to->transform().position(), kBoosterFlightSeconds)
      .SetEase(engine::Ease::InBack)
      .SetUpdate(unscaled)
      .OnComplete([self] {
        if (DailyBaseController* screen = self.get()) screen->LandBooster();
        if (SoundManager* sounds = SoundManager::instance) sounds->PlayBoosterReward();
      });
}

void DailyBaseController::Update() {
  engine::Image* flight = boosterFlight.get();
  // _boosterLanding is set through both wait and flight, so a picture without tweens means that
  // they were cut off.
  if (_boosterLanding && flight && !engine::Tweens::IsTweening(&flight->transform())) {
    LandBooster();
  }
}

// Reached from the end of the flight, a failed launch or Update. The reward is already paid, so
// Refresh shows the new count; clearing _boosterLanding last keeps Update from landing it again.
void DailyBaseController::LandBooster() {
  if (engine::Image* flight = boosterFlight.get()) flight->gameObject()->SetActive(false);
  if (BoosterStockHandler* held = _boosterLanding.get()) held->Refresh();
  _boosterLanding = nullptr;
}

}  // namespace game
