/*
 * Runs the introduction panel, the booster shop, the reward flight and the not-enough popup for a
 * level's boosters. `lastOpenedPowerUpController` links the steps: showing an introduction or an
 * offer sets it, and closing the panel, buying, giving and the flight read it back. A purchase
 * lowers the balance, then raises the stock in `GiveBoosterShopReward`, which starts the flight
 * coroutine and switches to the game screen. Tween callbacks hold their objects as `Ref`, and the
 * coroutine looks its objects up again after each wait, since they may be gone by then.
 */
#include "game/boosters/powerup_manager.h"

#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boosters/base_power_up_controller.h"
#include "game/services/max_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "game/ui/sound_manager.h"

#include <string>

namespace game {

namespace {

constexpr float kPanelSeconds = 0.5f;
constexpr float kClaimSeconds = 0.3f;
constexpr float kPopSeconds = 0.3f;
constexpr float kNotEnoughHoldSeconds = 0.75f;
constexpr float kFlightSeconds = 0.4f;
constexpr float kFlightScale = 0.8f;
/// Where a given booster's picture appears: at the top of the screen, canvas units from its
/// centre.
constexpr engine::Vector2 kRewardIconStart{0, 793.5f};

// The kill comes first, so no running tween can write a scale after the reset. The zero scale is
// what the next showing grows from.
void Hide(engine::Transform& popup) {
  engine::Tweens::Kill(&popup);
  popup.SetLocalScale({0, 0, 0});
  popup.gameObject()->SetActive(false);
}

}  // namespace

void PowerupManager::SetCurrentPowerUpController(BasePowerUpController* booster) {
  _currentPowerUpController = booster;
}

BasePowerUpController* PowerupManager::GetcurrentPowerUpController() const {
  return _currentPowerUpController.get();
}

// The introduction panel.

bool PowerupManager::HasTutorial() const {
  for (const BasePowerUpController* booster : PowerUpsControllers) {
    if (booster && booster->CheckPanel()) return true;
  }
  return false;
}

void PowerupManager::PlayTutorial() {
  for (BasePowerUpController* booster : PowerUpsControllers) {
    if (booster && booster->CheckPanel()) OpenTutorialPanel(booster);
  }
}

// `booster` must not be null, while each widget may be missing and is then skipped.
void PowerupManager::OpenTutorialPanel(BasePowerUpController* booster) {
  OpenPanel(Booster_BasePanel.get(), Booster_AnimationPanel.get());
  if (engine::Text* title = unlockedTitleText.get()) title->text = booster->UnlockedTitle;
  if (engine::Text* info = unlockedInfoText.get()) info->text = booster->UnlockedInfo;
  if (engine::Image* picture = unlockedImage.get()) {
    picture->sprite = booster->UnlockedImage;
    picture->SetNativeSize();
  }
  lastOpenedPowerUpController = booster;
}

void PowerupManager::CloseTutorialPanel() {
  // This only starts the shrink, so the booster's introduction begins without waiting for the
  // panel to disappear.
  ClosePanel();
  if (BasePowerUpController* booster = lastOpenedPowerUpController.get()) {
    booster->IntroduceTutorial();
  }
}

void PowerupManager::OpenPanel(engine::GameObject* basePanel, engine::Transform* animationPanel) {
  Current_BasePanel = basePanel;
  Current_AnimationPanel = animationPanel;
  if (basePanel) basePanel->SetActive(true);
  if (!animationPanel) return;
  // The button may be destroyed while the panel grows, so the callback holds a `Ref` and does
  // nothing if it is empty.
  engine::Ref<engine::Button> claim(ClaimButton.get());
  // The claim button starts growing only when the panel has finished, so it reaches full size 0.5
  // + 0.3 = 0.8 s after the call.
  engine::Tweens::Scale(*animationPanel, 1.0f, kPanelSeconds)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([claim] {
        if (engine::Button* button = claim.get()) {
          engine::Tweens::Scale(button->transform(), 1.0f, kClaimSeconds)
              .SetEase(engine::Ease::OutBack);
        }
      });
}

void PowerupManager::ClosePanel() {
  // The callback keeps its own copy, so it hides the panel that was closing even if `OpenPanel`
  // changes `Current_BasePanel` during the shrink.
  engine::Ref<engine::GameObject> basePanel = Current_BasePanel;
  auto hide = [basePanel] {
    if (engine::GameObject* panel = basePanel.get()) panel->SetActive(false);
  };
  // With no content to scale there is no tween whose end could hide the root, so it is hidden at
  // once.
  if (!Current_AnimationPanel) {
    hide();
    return;
  }
  engine::Tweens::Scale(*Current_AnimationPanel, 0.0f, kPanelSeconds)
      .SetEase(engine::Ease::InQuad)
      .OnComplete(hide);
}

// The bar.

void PowerupManager::EnablePowerupButtons() {
  for (BasePowerUpController* booster : PowerUpsControllers) {
    if (booster) booster->EnableButton();
  }
}

void PowerupManager::DisablePowerupButtons() {
  for (BasePowerUpController* booster : PowerUpsControllers) {
    if (booster) booster->DisableButton();
  }
}

void PowerupManager::AdjustButtons() {
  for (BasePowerUpController* booster : PowerUpsControllers) {
    if (booster) booster->AdjustButton();
  }
}

// The booster shop.

void PowerupManager::SetPowerUpShopPanelFeatures(BasePowerUpController* booster) {
  if (engine::Text* title = boosterShopTitle_Text.get()) title->text = booster->UnlockedTitle;
  if (engine::Text* info = boosterShopInfo_Text.get()) info->text = booster->UnlockedInfo;
  if (engine::Image* picture = boosterShop_Image.get()) picture->sprite = booster->UnlockedImage;
  if (engine::Text* price = boosterShopCoin_Text.get())
    price->text = std::to_string(booster->Price);
  lastOpenedPowerUpController = booster;
}

void PowerupManager::OnClickBoosterShopBuyButton() {
  CanvasController* canvas = CanvasController::instance;
  const BasePowerUpController* booster = lastOpenedPowerUpController.get();
  // A popup's buttons wait until it has opened, so a tap during its close buys nothing more.
  if (!canvas || !booster || !canvas->isActivePanelButtons) return;
  const float balance = canvas->Currency();
  // An exact balance is enough: with 100 coins and a price of 100 the balance becomes 0 and two
  // boosters are given. With 99 nothing is taken and the coin shop opens.
  if (balance >= static_cast<float>(booster->Price)) {
    canvas->SetCurrency(balance - static_cast<float>(booster->Price));
    canvas->lastLevelCurrency = canvas->Currency();
    GiveBoosterShopReward(2);
  } else if (ScreenManager* screens = ScreenManager::instance) {
    screens->ChangeScreen(ScreenType::SHOP);
  }
}

void PowerupManager::OnClickBoosterShopRewardButton() {
  // Nothing is given here; this only asks for the ad, and without an ads manager the tap does
  // nothing.
  if (MaxManager* ads = MaxManager::instance) ads->ShowRewardedAd(RewardedTypes::Booster);
}

void PowerupManager::GiveBoosterShopReward(int count) {
  // The count is saved with the payment, so quitting during the flight loses neither; the
  // button shows it when the flight lands.
  if (BasePowerUpController* booster = lastOpenedPowerUpController.get()) {
    booster->IncreaseCount(count);
  }
  StartCoroutine(ShowBoosterRewardAnimation());
  if (ScreenManager* screens = ScreenManager::instance) screens->ChangeScreen(ScreenType::GAME);
}

engine::Routine PowerupManager::ShowBoosterRewardAnimation() {
  // Raised before the first wait and lowered on the last line. A missing icon or booster skips its
  // step but not the waits, so a run that reaches its end clears the flag, after 0.6 + 0.5 + 0.4 =
  // 1.5 s with the default delays.
  hasRewardAnimation = true;
  co_await engine::WaitForSeconds{_point6secondsDelay};
  engine::Image* icon = boosterAnimationIcon.get();
  BasePowerUpController* booster = lastOpenedPowerUpController.get();
  if (icon && booster) {
    icon->sprite = booster->UnlockedImage;
    engine::Transform& flight = icon->transform();
    // The previous flight left the icon at scale 0.8 over a booster's button, so both scale and
    // place are reset before it is shown.
    flight.SetLocalScale({0, 0, 0});
    if (auto* rect = icon->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition(kRewardIconStart);
    }
    icon->gameObject()->SetActive(true);
    engine::Tweens::Scale(flight, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBounce);
  }
  // Longer than the 0.3 s pop, so the pop has ended before the next scale tween starts on the same
  // transform.
  co_await engine::WaitForSeconds{_point5secondsDelay};
  icon = boosterAnimationIcon.get();
  booster = lastOpenedPowerUpController.get();
  if (icon && booster && booster->item) {
    engine::Transform& flight = icon->transform();
    engine::Tweens::Scale(flight, kFlightScale, kFlightSeconds).SetEase(engine::Ease::Linear);
    // The target is read once, when the flight starts; the icon does not follow an `item` that
    // moves afterwards.
    engine::Tweens::Move(flight, booster->item->transform().position(), kFlightSeconds)
        .SetEase(engine::Ease::InBack);
    if (SoundManager* sounds = SoundManager::instance) sounds->PlayBoosterReward();
  }
  // Matches `kFlightSeconds`, so the icon is hidden as it lands. Changing one without the other
  // would cut the flight short or leave the icon resting on the button.
  co_await engine::WaitForSeconds{_point4secondsDelay};
  if (engine::Image* landed = boosterAnimationIcon.get()) landed->gameObject()->SetActive(false);
  if (BasePowerUpController* given = lastOpenedPowerUpController.get()) given->AdjustButton();
  hasRewardAnimation = false;
}

// The not-enough popup.

void PowerupManager::ShowNotEnoughItemsText() {
  engine::Transform* popup = notEnoughItemsText.get();
  if (!popup) return;
  // Killing the earlier showing's tweens keeps its delayed shrink from closing the popup early,
  // and the new pop starts from zero again.
  if (popup->gameObject()->activeSelf()) Hide(*popup);
  popup->gameObject()->SetActive(true);
  engine::Ref<engine::GameObject> shown(popup->gameObject());
  // A full showing lasts 0.3 + 0.75 + 0.3 = 1.35 s: the shrink is created when the pop ends, and
  // its delay is the hold.
  engine::Tweens::Scale(*popup, 1.0f, kPopSeconds)
      .SetEase(engine::Ease::InQuad)
      .OnComplete([shown] {
        engine::GameObject* object = shown.get();
        if (!object) return;
        engine::Tweens::Scale(object->transform(), 0.0f, kPopSeconds)
            .SetEase(engine::Ease::InQuad)
            .SetDelay(kNotEnoughHoldSeconds)
            .OnComplete([shown] {
              if (engine::GameObject* done = shown.get()) Hide(done->transform());
            });
      });
}

void PowerupManager::Awake() {
  instance = this;
  // An armed booster does not outlive its level.
  BasePowerUpController::_isFocused = false;
}

void PowerupManager::OnDestroy() {
  // A newer instance may already have published itself, and its pointer must survive the old one's
  // destruction.
  if (instance == this) instance = nullptr;
}

}  // namespace game
