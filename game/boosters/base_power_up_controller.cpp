/*
 * Runs the part boosters have in common: their stock, their button's look, the dimming focus and
 * the reaction to a click. The rules themselves are free functions such as DecideClick and
 * ButtonLook; this class gathers the facts for them and carries out the answer. Stock lives both
 * in Count and in PlayerPrefs and is changed through SetCount. Nothing watches for changes, so
 * AdjustButton must be called after the count or the introduction mark has changed.
 */
#include "game/boosters/base_power_up_controller.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boosters/booster_price.h"
#include "game/boosters/powerup_manager.h"
#include "game/boosters/tutorial_manager.h"
#include "game/core/booster_settings.h"
#include "game/core/saved_value.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"

namespace game {

namespace {

// The hand of an introduction sits a little right of the button's centre, in front of it.
constexpr engine::Vector3 kHandBesideButton{0.6f, 0, -2};
constexpr float kHandScaleAtButton = 0.7f;
constexpr float kHandPulseSeconds = 0.5f;

// A null object is passed over, so a button may lack any of its optional parts.
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// For components, which are shown through their game object. A GameObject pointer picks the plain
// overload above, as a non-template wins an equal match.
template <class T>
void SetShown(T* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

void SetSprite(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (image) image->sprite = sprite;
}

BoosterBoard ReadBoard() {
  BoosterBoard board;
  const CircleSlotManager* slots = CircleSlotManager::Instance;
  // Without a slot manager the board keeps its default values.
  if (!slots) return board;
  board.piecesInPlay = static_cast<int>(slots->activeExplodableMultiObjectHandlers.size());
  for (const ExplodableMultiObjectHandler* piece : slots->activeExplodableMultiObjectHandlers) {
    // A piece counts as a colour ball by its outermost object alone. Null entries are skipped
    // here, though piecesInPlay has counted them.
    const ObjectHandler* first = piece ? piece->GetOuterMostObjectHandler() : nullptr;
    if (first && first->ObjectType() == ObjectType::Rainbow) ++board.colourBallsInPlay;
  }
  board.levelPlacedPieces = static_cast<int>(slots->LevelEditorExploadables.size());
  board.levelPlacedObstacles = static_cast<int>(slots->LevelEditorObstacles.size());
  return board;
}

}  // namespace

// Awake reads the type, the starting count and the save key set here, so this must run before it.
void BasePowerUpController::Configure(const BoosterSettings& settings) {
  PowerUpType = settings.PowerUpType;
  Count = settings.Count;
  Level = settings.Level;
  UnlockedTitle = settings.UnlockedTitle;
  UnlockedInfo = settings.UnlockedInfo;
  PanelHasKeyName = settings.PanelHasKeyName;
  CountHasKeyName = settings.CountHasKeyName;
}

// The virtual operations.

void BasePowerUpController::Awake() {
  const RemoteConfigManager* remote = RemoteConfigManager::Instance;
  Price = BoosterPrice(remote ? remote->RemoteConfig.LevelRewardPrice : 0, PowerUpType);
  // The configured Count is only a first stock. With 3 configured and 1 left in the save, the next
  // Awake sets Count to 1.
  if (!engine::PlayerPrefs::HasKey(CountHasKeyName)) {
    engine::PlayerPrefs::SetInt(CountHasKeyName, Count);
  } else {
    Count = GetCount();
  }
}

void BasePowerUpController::Start() { AdjustButton(); }

void BasePowerUpController::IntroduceTutorial() {
  // The key's presence, not its value, marks the booster as introduced. It is written before
  // AdjustButton, which reads it through UnlockFacts.
  engine::PlayerPrefs::SetInt(PanelHasKeyName, 1);
  AdjustButton();
  EnableFocusButtonArea();
  if (TutorialManager* tutorials = TutorialManager::instance) {
    tutorials->StartScaleAnimation(ButtonWorldPosition() + kHandBesideButton, kHandScaleAtButton,
                                   kHandPulseSeconds);
  }
}

void BasePowerUpController::OnClick() {
  PowerupManager* manager = PowerupManager::instance;
  switch (DecideClick(ClickFacts())) {
    // The booster is paid for and its button redrawn before the effect starts, so whatever
    // EnablePowerUp sets off already sees the new count and hasProcess.
    case BoosterClick::UseNow:
      if (manager) manager->SetCurrentPowerUpController(this);
      hasProcess = true;
      DecreaseCount(1);
      AdjustButton();
      EnablePowerUp();
      DisableFocusButtonArea();
      if (TutorialManager* tutorials = TutorialManager::instance) tutorials->StopScaleAnimation();
      break;
    case BoosterClick::NotEnoughPopup:
      if (manager) manager->ShowNotEnoughItemsText();
      break;
    case BoosterClick::BoosterShop:
      if (manager) manager->SetPowerUpShopPanelFeatures(this);
      if (ScreenManager* screens = ScreenManager::instance) {
        screens->ChangeScreen(ScreenType::BOOSTER_SHOP);
      }
      break;
    case BoosterClick::Nothing:
    case BoosterClick::Arm:  // arming and cancelling belong to the boosters that arm
    case BoosterClick::Cancel:
      break;
  }
}

// Leaves the count badge, plus button and price text alone; AdjustButton follows it with one of
// the two panel methods, which settle them.
void BasePowerUpController::UnlockButton() {
  if (engine::Button* b = button.get()) b->SetEnabled(true);
  SetShown(item.get(), true);
  SetShown(lockedObject.get(), false);
  SetShown(lock_text.get(), false);
  SetShown(coinIcon.get(), false);
  SetSprite(frame.get(), activeFrame);
}

void BasePowerUpController::ActivateTheLockButton() {
  // SetEnabled is the lock's switch, apart from the `interactable` flag that EnableButton and
  // DisableButton change.
  if (engine::Button* b = button.get()) b->SetEnabled(false);
  SetShown(text.get(), false);
  SetShown(coinIcon.get(), false);
  SetShown(item.get(), false);
  SetShown(plusButton.get(), false);
  SetShown(lockedObject.get(), true);
  SetSprite(frame.get(), passiveFrame);
  if (engine::Text* label = lock_text.get()) {
    label->text = LockText(Level);
    label->gameObject()->SetActive(true);
  }
}

// The `::game::` is needed: inside the class the bare name finds this member, which hides the free
// function and takes no arguments.
bool BasePowerUpController::IsClickable() { return ::game::IsClickable(ClickFacts()); }

// Counts.

bool BasePowerUpController::CheckPanel() const { return ::game::CheckPanel(UnlockFacts()); }

// Member and save change together, so the count read by a later Awake is the last one set.
void BasePowerUpController::SetCount(int value) {
  Count = value;
  engine::PlayerPrefs::SetInt(CountHasKeyName, Count);
}

void BasePowerUpController::IncreaseCount(int step) { SetCount(Count + step); }

void BasePowerUpController::DecreaseCount(int step) { SetCount(Count - step); }

// Reads the save, not the member Count.
int BasePowerUpController::GetCount() const { return SavedInt(CountHasKeyName, 0, kSavedCount); }

// Looks.

void BasePowerUpController::AdjustButton() {
  const BoosterButtonLook look = ButtonLook(UnlockFacts());
  if (look.state == BoosterButtonState::Locked) {
    // A locked button needs nothing more, so the stock is not looked at.
    ActivateTheLockButton();
    return;
  }
  UnlockButton();
  if (look.state == BoosterButtonState::Stocked) {
    HasBoosterPanels();
  } else {
    DontHaveBoosterPanels();
  }
}

void BasePowerUpController::HasBoosterPanels() {
  if (engine::Image* badge = imageTextBG.get()) {
    badge->sprite = imageTextBGSprite;
    badge->gameObject()->SetActive(true);
  }
  if (engine::Text* number = boosterCountText.get()) number->text = std::to_string(Count);
  SetShown(plusButton.get(), false);
  SetShown(text.get(), false);
  // The icon stands at a different x beside the badge than beside the plus button, so each look
  // has to set its own.
  SetItemAnchoredX(kItemXBesideBadge);
}

void BasePowerUpController::DontHaveBoosterPanels() {
  SetShown(imageTextBG.get(), false);
  SetShown(plusButton.get(), true);
  SetShown(text.get(), true);
  SetItemAnchoredX(kItemXBesidePlus);
}

void BasePowerUpController::SetItemAnchoredX(float x) {
  engine::Image* icon = item.get();
  auto* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
  // Only x moves; y is read back so that the layout's height is kept.
  if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

void BasePowerUpController::EnableButton() {
  if (engine::Button* b = button.get()) b->interactable = true;
  if (engine::Button* plus = plusButton.get()) plus->interactable = true;
}

void BasePowerUpController::DisableButton() {
  if (engine::Button* b = button.get()) b->interactable = false;
  if (engine::Button* plus = plusButton.get()) plus->interactable = false;
}

// Focus.

void BasePowerUpController::EnableFocusArea() {
  if (engine::Canvas* canvas = _canvas.get()) canvas->overrideSorting = true;
  SetShown(_focusArea.get(), true);
  // ClickFacts reports this flag, and so a click can be judged differently while the area is
  // shown.
  _isFocused = true;
}

void BasePowerUpController::DisableFocusArea() {
  if (engine::Canvas* canvas = _canvas.get()) canvas->overrideSorting = false;
  SetShown(_focusArea.get(), false);
  _isFocused = false;
}

// Unlike EnableFocusArea this leaves _isFocused alone, so pointing out the button does not count
// as focus in the click rules. Both pairs share overrideSorting: hiding either area clears it for
// the other.
void BasePowerUpController::EnableFocusButtonArea() {
  if (engine::Canvas* canvas = _canvas.get()) canvas->overrideSorting = true;
  SetShown(_focusButtonArea.get(), true);
}

void BasePowerUpController::DisableFocusButtonArea() {
  if (engine::Canvas* canvas = _canvas.get()) canvas->overrideSorting = false;
  SetShown(_focusButtonArea.get(), false);
}

// Helpers.

int BasePowerUpController::LevelNumber() {
  const CanvasController* canvas = CanvasController::instance;
  // CurrentLevel counts from 0 and the unlock rules from 1. Without a canvas controller the first
  // level is assumed.
  return canvas ? canvas->CurrentLevel() + 1 : 1;
}

BoosterUnlockFacts BasePowerUpController::UnlockFacts() const {
  // `introduced` asks only whether the key exists, in line with IntroduceTutorial.
  return {.levelNumber = LevelNumber(),
          .unlockLevel = Level,
          .introduced = engine::PlayerPrefs::HasKey(PanelHasKeyName),
          .count = Count};
}

BoosterClickFacts BasePowerUpController::ClickFacts() const {
  const PowerupManager* manager = PowerupManager::instance;
  // Collected afresh on each call, so a click is judged by the board as it stands then. A missing
  // manager counts as no reward animation running.
  return {.type = PowerUpType,
          .hasRewardAnimation = manager && manager->hasRewardAnimation,
          .levelNumber = LevelNumber(),
          .unlockLevel = Level,
          .count = Count,
          .hasProcess = hasProcess,
          .isFocused = _isFocused,
          .board = ReadBoard()};
}

engine::Vector3 BasePowerUpController::ButtonWorldPosition() const {
  const engine::Button* b = button.get();
  const engine::Camera* camera = engine::Camera::main();
  // Without a button or camera the result is the origin, and the hand then appears at its offset
  // from there.
  if (!b || !camera) return {};
  // An interface element's position is in screen pixels; the board's plane is z = 0.
  const engine::Vector3 pixels = b->transform().position();
  const float cameraZ = camera->transform().position().z;
  // The third value is the distance from the camera to the board's plane: a camera at z = -10
  // gives 10.
  return camera->ScreenToWorldPoint({pixels.x, pixels.y, -cameraZ});
}

}  // namespace game
