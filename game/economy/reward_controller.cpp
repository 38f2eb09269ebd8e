/*
 * Turns lists of rewards into popups on screen, and separately into changes of the coin balance
 * and booster counts. ShowRewards credits nothing and GiveReward shows no popup, so a caller that
 * wants both has to call both. Popups are reused: GetRewardHandler looks for an inactive one
 * first, so deactivating a popup is what hands it back.
 */
#include "game/economy/reward_controller.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/boosters/base_power_up_controller.h"
#include "game/economy/reward_base.h"
#include "game/economy/reward_handler.h"
#include "game/ui/canvas_controller.h"

#include <string>

namespace game {

std::vector<engine::GameObject*> RewardController::ShowRewards(
    const std::vector<std::shared_ptr<const RewardBase>>& rewards, engine::Transform& parent,
    engine::Vector3 scaleValue, bool hasOnlyScaleUp) {
  parent.gameObject()->SetActive(true);
  std::vector<engine::GameObject*> shown;
  for (const std::shared_ptr<const RewardBase>& reward : rewards) {
    RewardHandler* popup = GetRewardHandler();
    // Reached when no popup is idle and none can be made from the prefab; the returned list is
    // then shorter than `rewards`.
    if (!popup) break;
    popup->gameObject()->SetParent(parent.gameObject(), false);
    if (auto* rect = popup->GetComponent<engine::RectTransform>()) rect->anchoredPosition3D.z = 0;
    popup->transform().SetLocalEulerAngles({0, 0, 0});
    // BOOSTER_Plane, 5, uses the last of the six slots. A negative value would become a huge
    // index, so the one upper bound check below covers both ends and leaves the picture null.
    const auto kind = static_cast<std::size_t>(reward->RewardType);
    popup->SetFeatures("+" + std::to_string(reward->Amount),
                       kind < rewardSprites_AB.size() ? rewardSprites_AB[kind] : nullptr);
    if (hasOnlyScaleUp) {
      // A popup shown this way does not hide itself; it stays out of the pool until other code
      // deactivates its object.
      popup->ScaleUpAnimation(0, scaleValue);
    } else {
      popup->ScaleUpAndDownAnimation(0, scaleValue);
    }
    shown.push_back(popup->gameObject());
  }
  return shown;
}

void RewardController::GiveReward(const std::vector<std::shared_ptr<const RewardBase>>& rewards,
                                  PlacementType placementType) {
  for (const std::shared_ptr<const RewardBase>& reward : rewards) {
    if (reward->RewardType == RewardType::GOLD) {
      if (CanvasController* canvas = CanvasController::instance) {
        canvas->SetCurrency(canvas->Currency() + static_cast<float>(reward->Amount));
      }
    } else if (BasePowerUpController* booster = BoosterFor(reward->RewardType)) {
      booster->IncreaseCount(reward->Amount);
      booster->AdjustButton();
    }
  }
  // A second pass, so each reward's own step runs after the whole list is credited: with 50 coins
  // and 2 hammers, both come before the first log line.
  for (const std::shared_ptr<const RewardBase>& reward : rewards) {
    reward->ApplyItemTransaction(placementType);
  }
}

RewardHandler* RewardController::GetRewardHandler() {
  for (const engine::Ref<RewardHandler>& pooled : rewardHandlers) {
    RewardHandler* popup = pooled.get();
    if (popup && !popup->gameObject()->activeSelf()) {
      // Activating it here also claims it; otherwise the next reward in ShowRewards would get the
      // same popup.
      popup->gameObject()->SetActive(true);
      return popup;
    }
  }
  engine::GameObject* prefab = rewardPrefab.get();
  if (!prefab) return nullptr;
  engine::GameObject* made = engine::GameObject::Instantiate(*prefab);
  made->SetActive(true);
  RewardHandler* popup = made->GetComponent<RewardHandler>();
  if (popup) rewardHandlers.emplace_back(popup);
  return popup;
}

BasePowerUpController* RewardController::BoosterFor(RewardType type) const {
  switch (type) {
    case RewardType::GOLD:
      return nullptr;
    case RewardType::BOOSTER_Hammer:
      return _hammerPowerUpController.get();
    case RewardType::BOOSTER_Rainbow:
      return _rainbowPowerUpController.get();
    case RewardType::BOOSTER_Bomb:
      return _bombPowerUpController.get();
    case RewardType::BOOSTER_Plane:
      return _planePowerUpController.get();
  }
  return nullptr;
}

void RewardController::Awake() { Instance = this; }

void RewardController::OnDestroy() {
  // A newer controller may have published itself since, and destroying the older one must not
  // clear that.
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
