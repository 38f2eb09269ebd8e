#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/boosters/booster_button_look.h"
#include "game/boosters/booster_click.h"
#include "game/boosters/power_up_type.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

struct BoosterSettings;

/// A booster button of the level's booster bar and the booster behind it. This base owns what
/// the four boosters share: the saved count, the unlock by level, the one-time introduction, the
/// button's looks (`ButtonLook`), the click rules (`DecideClick`) and the focus in which an armed
/// booster is drawn above a dimmed screen. Each booster derives from it and supplies what using
/// it does (`EnablePowerUp`, `ExecutePowerUp`).
///
/// The authored settings (type, starting stock, unlock level, texts, saved keys) must be set
/// before the object becomes active: the creation step reads them. The button parts are wired
/// fields; a look skips a part that is missing.
///
/// In this header, in order: settings; the button's parts; run-time state; the virtual
/// operations in their slot order; the counts; the looks; focus; lifecycle helpers.
class BasePowerUpController : public engine::Component {
 public:
  ::game::PowerUpType PowerUpType = ::game::PowerUpType::Hammer;
  /// Boosters owned. The authored value is the stock a fresh install starts with; from the
  /// creation step on it mirrors the saved count.
  int Count = 0;
  /// Coins for the booster shop's offer of two, priced when the component is created.
  int Price = 0;
  /// The level number (from 1) from which the booster can be used.
  int Level = 1;
  /// The picture of the introduction panel, the booster shop and the reward flight.
  std::shared_ptr<engine::Sprite> UnlockedImage;
  std::string UnlockedTitle;
  std::string UnlockedInfo;
  /// Saved key whose presence records that the booster has been introduced.
  std::string PanelHasKeyName;
  /// Saved key of the count.
  std::string CountHasKeyName;

  /// The frame shows `activeFrame` while unlocked and `passiveFrame` while locked.
  engine::Required<engine::Image> frame{this, "frame"};
  /// Enabled only while unlocked.
  engine::Required<engine::Button> button{this, "button"};
  /// The booster's icon.
  engine::Required<engine::Image> item{this, "item"};
  /// The padlock, shown while locked.
  engine::Required<engine::GameObject> lockedObject{this, "lockedObject"};
  /// The label shown while unlocked without stock.
  engine::Required<engine::Text> text{this, "text"};
  /// "Level N" while locked.
  engine::Required<engine::Text> lock_text{this, "lock_text"};
  /// Shown while unlocked without stock; its click is the button's.
  engine::Required<engine::Button> plusButton{this, "plusButton"};
  /// Hidden in every look.
  engine::Optional<engine::GameObject> coinIcon{this, "coinIcon"};
  /// The count badge: its number and its background.
  engine::Required<engine::Text> boosterCountText{this, "boosterCountText"};
  engine::Required<engine::Image> imageTextBG{this, "imageTextBG"};
  std::shared_ptr<engine::Sprite> imageTextBGSprite;
  std::shared_ptr<engine::Sprite> passiveFrame;
  std::shared_ptr<engine::Sprite> activeFrame;

  /// The booster is in use: armed and waiting for the player, or running.
  bool hasProcess = false;

  /// The button's own canvas, whose sorting override draws it above the dimmer.
  engine::Required<engine::Canvas> _canvas{this, "_canvas"};
  /// The highlight around the button during its introduction.
  engine::Required<engine::GameObject> _focusButtonArea{this, "_focusButtonArea"};
  /// The dimmer shown while a booster is armed (one object shared by the bar).
  engine::Required<engine::GameObject> _focusArea{this, "_focusArea"};
  /// Some booster is armed. Shared by every booster; a new level's `PowerupManager` clears it.
  static inline bool _isFocused = false;

  /// Takes the authored settings of one booster (type, stock, unlock level, texts, keys).
  void Configure(const BoosterSettings& settings);

  // The virtual operations, in slot order.
  /// Prices the offer from the level reward and the booster's factor (0 without a remote
  /// configuration), then stores the authored `Count` under `CountHasKeyName` on a fresh install
  /// or loads the saved one.
  void Awake() override;
  /// `AdjustButton`.
  void Start() override;
  /// Records the booster as introduced, shows it unlocked, highlights the button and pulses the
  /// hand over it until it is first used.
  virtual void IntroduceTutorial();
  /// The press of the button or the plus button, by `DecideClick`: a booster used at once takes
  /// one and runs `EnablePowerUp`; with stock but nothing to use it on the not-enough popup
  /// shows; without stock the booster shop opens with this booster's offer; otherwise nothing.
  /// Boosters that arm handle arming and cancelling themselves and come here for the rest.
  virtual void OnClick();
  /// The unlocked look: button enabled, icon shown, padlock, lock label and coin hidden, active
  /// frame.
  virtual void UnlockButton();
  /// The locked look: button disabled, icon, label, coin and plus hidden, padlock and "Level N"
  /// shown, passive frame.
  virtual void ActivateTheLockButton();
  /// The booster's clickability rule (`IsClickable` of booster_click.h for its type).
  virtual bool IsClickable();
  /// Puts the booster to work once a press has chosen it.
  virtual void EnablePowerUp() = 0;
  /// What the booster does.
  virtual void ExecutePowerUp() = 0;

  /// The introduction is due: exactly at the unlock level, until introduced once.
  bool CheckPanel() const;
  /// Each of these writes the new count under `CountHasKeyName` at once; nothing clamps it.
  void SetCount(int value);
  void IncreaseCount(int step);
  void DecreaseCount(int step);
  /// The saved count; 0 when absent or refused (below 0 or past `kSavedCount`).
  int GetCount() const;
  /// The look for the level being played, the introduction and the count (`ButtonLook`).
  void AdjustButton();
  /// The stocked look: the count on its badge, plus and label hidden, icon beside the badge.
  void HasBoosterPanels();
  /// The out-of-stock look: badge hidden, plus and label shown, icon beside the plus.
  void DontHaveBoosterPanels();
  /// `button` and `plusButton` take taps again, or stop taking them.
  void EnableButton();
  void DisableButton();
  /// The dimmer on or off, with this button drawn above it; sets or clears `_isFocused`.
  void EnableFocusArea();
  void DisableFocusArea();
  /// The introduction's highlight on or off, with this button drawn above it; `_isFocused`
  /// stays.
  void EnableFocusButtonArea();
  void DisableFocusButtonArea();

 protected:
  /// The level being played, counted from 1 (1 without a canvas controller).
  static int LevelNumber();
  /// What the press rules read of this booster, the board and the reward animation.
  BoosterClickFacts ClickFacts() const;
  /// Where the centre of `button` is on the board's plane (world units).
  engine::Vector3 ButtonWorldPosition() const;

 private:
  BoosterUnlockFacts UnlockFacts() const;
  void SetItemAnchoredX(float x);
};

}  // namespace game
