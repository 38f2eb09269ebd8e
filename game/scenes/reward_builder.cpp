/*
 * Builds the small pill that announces a reward, hidden as a template, and the controller that
 * owns it. The template's handler gets its amount text and its picture, which stays without a
 * sprite until a reward is shown. The controller then receives the template, a table of pictures
 * indexed by reward type, and the level's booster controllers sorted into one field per kind.
 */
#include "game/scenes/reward_builder.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boosters/base_power_up_controller.h"
#include "game/economy/reward_controller.h"
#include "game/economy/reward_handler.h"
#include "game/economy/reward_type.h"
#include "game/scenes/booster_bar_builder.h"
#include "game/scenes/scene_look.h"
#include "game/scenes/ui_widgets.h"

namespace game::scene {

namespace {

// The height is twice the corner radius of 70 passed to `ButtonSprite` below, so the ends of the
// pill are half circles. Change the two together.
constexpr engine::Vector2 kPopupSize{380, 140};

}  // namespace

RewardController* BuildRewardController(engine::GameObject* canvas, engine::GameObject* templates,
                                        const std::vector<BasePowerUpController*>& boosters) {
  engine::RectTransform* popup =
      Element(templates, "Reward Popup", kAnchorCenter, {0, 0}, kPopupSize);
  AddImage(popup, ButtonSprite(70), palette::kStroke.WithAlpha(0.95f), false)->type =
      engine::Image::Type::Sliced;
  auto* handler = popup->gameObject()->AddComponent<RewardHandler>();
  engine::Text* amount = AddText(popup->gameObject(), "Amount", "+0", {-55, 4}, {240, 120}, 72,
                                 engine::Color::White());
  Outline(amount, 3);
  handler->amountText = amount;
  handler->targetImage = AddIcon(popup->gameObject(), "Picture", nullptr, {115, 0},
                                 {kRewardPictureSide, kRewardPictureSide});
  popup->gameObject()->SetActive(false);

  auto* rewards = canvas->AddComponent<RewardController>();
  rewards->rewardPrefab = popup->gameObject();
  rewards->rewardSprites_AB[static_cast<std::size_t>(RewardType::GOLD)] = CoinSprite();
  // A type for which `BoosterOf` gives nothing is skipped, and its slot keeps what it had.
  for (const RewardType type : kRewardTypes) {
    if (const std::optional<PowerUpType> booster = BoosterOf(type)) {
      rewards->rewardSprites_AB[static_cast<std::size_t>(type)] = BoosterPicture(*booster);
    }
  }
  // Matching is by kind, so the list's order does not matter. Of two boosters of one kind the
  // later wins, and a kind not in the list leaves its field untouched.
  for (BasePowerUpController* booster : boosters) {
    switch (booster->PowerUpType) {
      case PowerUpType::Hammer:
        rewards->_hammerPowerUpController = booster;
        break;
      case PowerUpType::ColorfulBall:
        rewards->_rainbowPowerUpController = booster;
        break;
      case PowerUpType::BombBall:
        rewards->_bombPowerUpController = booster;
        break;
      case PowerUpType::Plane:
        rewards->_planePowerUpController = booster;
        break;
    }
  }
  return rewards;
}

}  // namespace game::scene
