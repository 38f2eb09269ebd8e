#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class BasePowerUpController;

/// Coordinates the level's boosters: the introduction panel of a newly unlocked booster, the
/// booster shop's offer (two for coins, one for a rewarded ad), the flight of a bought booster to
/// its button, the short not-enough popup, and switching every booster button on or off at once.
/// One live instance, published when it is created; a new instance also ends any armed state a
/// level left behind (`BasePowerUpController::_isFocused`).
///
/// In this header, in order: `instance`; the introduction panel's contents; the booster shop's
/// contents; the boosters; run-time state; the introduction panel; the bar; the booster shop;
/// the not-enough popup; lifecycle.
class PowerupManager final : public engine::Component {
 public:
  static inline PowerupManager* instance = nullptr;

  engine::Required<engine::Text> unlockedTitleText{this, "unlockedTitleText"};
  engine::Required<engine::Text> unlockedInfoText{this, "unlockedInfoText"};
  engine::Required<engine::Image> unlockedImage{this, "unlockedImage"};
  engine::Required<engine::Text> boosterShopTitle_Text{this, "boosterShopTitle_Text"};
  engine::Required<engine::Text> boosterShopInfo_Text{this, "boosterShopInfo_Text"};
  engine::Required<engine::Image> boosterShop_Image{this, "boosterShop_Image"};
  /// The offer's price.
  engine::Required<engine::Text> boosterShopCoin_Text{this, "boosterShopCoin_Text"};

  /// The level's boosters, in the bar's order.
  engine::WireList<BasePowerUpController> PowerUpsControllers{this, "PowerUpsControllers"};
  /// The booster whose introduction or shop offer opened last; purchases go to it.
  engine::Ref<BasePowerUpController> lastOpenedPowerUpController;

  /// The introduction panel: its root, its scaled content and its claim button.
  engine::Required<engine::GameObject> Booster_BasePanel{this, "Booster_BasePanel"};
  engine::Required<engine::Transform> Booster_AnimationPanel{this, "Booster_AnimationPanel"};
  engine::Required<engine::Button> ClaimButton{this, "ClaimButton"};
  /// The panel `OpenPanel` opened last, which `ClosePanel` closes.
  engine::Ref<engine::GameObject> Current_BasePanel;
  engine::Transform* Current_AnimationPanel = nullptr;
  /// Flies from the top of the screen to a booster's icon when boosters are given.
  engine::Required<engine::Image> boosterAnimationIcon{this, "boosterAnimationIcon"};
  /// The reward flight is under way; every booster press is ignored meanwhile.
  bool hasRewardAnimation = false;
  float _point6secondsDelay = 0.6f;
  float _point5secondsDelay = 0.5f;
  float _point4secondsDelay = 0.4f;
  /// The popup of a booster that has stock but nothing to work on.
  engine::Required<engine::Transform> notEnoughItemsText{this, "notEnoughItemsText"};

  /// The booster in use: set when one is armed or used, cleared when it is cancelled.
  void SetCurrentPowerUpController(BasePowerUpController* booster);
  BasePowerUpController* GetcurrentPowerUpController() const;

  /// Some booster's introduction is due at this level (its `CheckPanel`).
  bool HasTutorial() const;
  /// Opens the introduction of every booster due, in bar order; two due at one level leave the
  /// panel showing the last, which alone is introduced when it closes.
  void PlayTutorial();
  /// Opens the introduction panel with `booster`'s title, text and picture (at its native size).
  void OpenTutorialPanel(BasePowerUpController* booster);
  /// The claim button: closes the panel and introduces the booster it showed.
  void CloseTutorialPanel();
  /// Shows `basePanel` and scales `animationPanel` to 1 in 0.5 s (OutQuad), then the claim
  /// button to 1 in 0.3 s (OutBack).
  void OpenPanel(engine::GameObject* basePanel, engine::Transform* animationPanel);
  /// Scales the panel opened last to 0 in 0.5 s (InQuad), then hides it.
  void ClosePanel();

  /// Every booster's buttons take taps again; and stop taking them (the last-move wait).
  void EnablePowerupButtons();
  void DisablePowerupButtons();
  /// Every booster's `AdjustButton`; the coin balance calls it at each write.
  void AdjustButtons();

  /// The booster shop shows `booster`'s title, text, picture and price; purchases go to it.
  void SetPowerUpShopPanelFeatures(BasePowerUpController* booster);
  /// The buy button, once the shop has opened: with coins for the price, pays it and gives two
  /// boosters; otherwise opens the coin shop.
  void OnClickBoosterShopBuyButton();
  /// The video button: a `Booster` rewarded ad, whose reward is `GiveBoosterShopReward(1)`.
  void OnClickBoosterShopRewardButton();
  /// Gives `count` boosters, saved at once, starts their reward flight and returns to gameplay.
  void GiveBoosterShopReward(int count);
  /// The reward flight: after 0.6 s the booster's picture pops in at the top of the screen
  /// (0.3 s, OutBounce), 0.5 s later shrinks to 0.8 and flies to its icon (0.4 s, InBack), then
  /// the button shows the new count. Presses are ignored throughout.
  engine::Routine ShowBoosterRewardAnimation();

  /// Pops the not-enough popup in (0.3 s, InQuad), holds it 0.75 s and pops it out; a popup
  /// already showing is closed first.
  void ShowNotEnoughItemsText();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<BasePowerUpController> _currentPowerUpController;
};

}  // namespace game
