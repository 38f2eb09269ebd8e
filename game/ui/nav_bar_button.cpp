/*
 * Drives one navigation bar button, switching it between its authored look, its selected look and
 * its locked state. `Init` records the authored values that `SetSelection` and `SetLocked` later
 * restore, so it has to run before them. A tap reaches `OnClick` through the listener added in
 * `Awake`; a locked button answers with a tooltip, an unlocked one asks `NavBarManager` to open
 * its menu. `ScrollFromTo` turns a menu change into the matching selection. Animations and the
 * tooltip timer ignore the game's time scale.
 */
#include "game/ui/nav_bar_button.h"

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/dailyspin/daily_luck_manager.h"
#include "game/dailyspin/spin_controller.h"
#include "game/ui/nav_bar_manager.h"

namespace game {
namespace {

constexpr float kSelectionSeconds = 0.25f;
constexpr float kTooltipSeconds = 3;
constexpr const char* kLockedTitle = "Soon";

void SetActive(const engine::Required<engine::GameObject>& panel, bool active) {
  if (engine::GameObject* object = panel.get()) object->SetActive(active);
}

}  // namespace

// Call it while the button has its authored look: run on a selected or locked button, it would
// record that look as the default.
void NavBarButton::Init() {
  if (engine::Text* title = Title.get()) _defaultText = title->text;
  if (engine::RectTransform* icon = Icon.get()) {
    _defaultIconIconScale = icon->transform().localScale();
    _defaultIconHeight = icon->anchoredPosition().y;
  }
  if (engine::LayoutElement* layout = Layout.get()) _defaultLayoutWeight = layout->flexibleWidth;
  SetActive(LockedTooltipPanel, false);
}

void NavBarButton::SetSelection(bool selected, bool animated) {
  // Stopped before either path below, or the old sequence would keep writing over the new values.
  if (_sequence.IsActive()) _sequence.Kill();
  SetActive(SelectedPanel, selected);

  const float iconHeight = selected ? SelectedIconHeight : _defaultIconHeight;
  // Scaled from the recorded default rather than the current scale, so repeated selections do not
  // compound: a default of 1 with a multiplier of 1.2 gives 1.2 each time.
  const engine::Vector3 iconScale =
      selected ? _defaultIconIconScale * SelectedIconScaleMultiply : _defaultIconIconScale;
  const float layoutWeight = selected ? SelectedLayoutWeight : _defaultLayoutWeight;

  engine::RectTransform* icon = Icon.get();
  engine::LayoutElement* layout = Layout.get();
  if (!animated) {
    if (icon) {
      icon->SetAnchoredPosition({icon->anchoredPosition().x, iconHeight});
      icon->transform().SetLocalScale(iconScale);
    }
    if (layout) layout->flexibleWidth = layoutWeight;
    return;
  }

  _sequence = engine::Tweens::Sequence();
  _sequence.SetUpdate(true);
  if (icon) {
    // Everything is inserted at time 0, so height, scale and layout weight change together and the
    // sequence lasts 0.25 s.
    _sequence.Insert(0, engine::Tweens::AnchorPosY(*icon, iconHeight, kSelectionSeconds)
                            .SetEase(engine::Ease::OutQuad));
    _sequence.Insert(0, engine::Tweens::Scale(icon->transform(), iconScale, kSelectionSeconds)
                            .SetEase(engine::Ease::OutQuad));
  }
  if (layout) {
    engine::Tween size = engine::Tweens::To<engine::Vector2>(
        [layout] {
          return engine::Vector2{layout->flexibleWidth, layout->flexibleHeight};
        },
        [layout](engine::Vector2 value) {
          layout->flexibleWidth = value.x;
          layout->flexibleHeight = value.y;
        },
        engine::Vector2{layoutWeight, 1}, kSelectionSeconds);
    // The getter and setter hold a bare `layout` pointer, so the tween is tied to the layout's
    // life token.
    size.SetEase(engine::Ease::OutQuad).SetTarget(layout, layout->LifeToken());
    _sequence.Insert(0, size);
  }
}

void NavBarButton::OnClick() {
  if (_isLocked) {
    // Each tap restarts the 3 s: a second tap at 2 s keeps the tooltip up until 5 s, where the
    // first timer would have closed it at 3 s.
    if (_lockedTween.IsActive()) _lockedTween.Kill();
    // Switching off first gives a tooltip that is still open a fresh activation.
    SetActive(LockedTooltipPanel, false);
    SetActive(LockedTooltipPanel, true);
    engine::Ref<engine::GameObject> tooltip(LockedTooltipPanel.get());
    engine::Sequence hide = engine::Tweens::Sequence();
    hide.AppendInterval(kTooltipSeconds).AppendCallback([tooltip] {
      if (engine::GameObject* panel = tooltip.get()) panel->SetActive(false);
    });
    hide.SetUpdate(true).SetTarget(this, LifeToken());
    _lockedTween = hide;
    return;
  }
  NavBarManager* manager = NavBarManager::Instance();
  // The member `ScrollMenuType` hides the enum of the same name, hence `game::`. This block runs
  // before the check for an already open menu, so a repeated tap resets the spin too.
  if (ScrollMenuType == game::ScrollMenuType::DailySpin) {
    if (SpinController* spin = SpinController::Instance) {
      spin->OnClickDailyButton();
      spin->ResetRotations();
    }
    // Seen: the popup queue does not open it again this day, and the dot goes.
    if (DailyLuckManager* daily = DailyLuckManager::Instance) daily->isNewDay = false;
    if (manager) manager->SetNotification(game::ScrollMenuType::DailySpin, false);
  }
  if (!manager) return;
  if (!CanBeClickedWhenSelected && manager->CurrentMenuType == ScrollMenuType) return;
  manager->OpenMenu(ScrollMenuType);
}

void NavBarButton::SetLocked(bool locked) {
  // `LockedByDefault` wins: `SetLocked(false)` leaves such a button locked.
  _isLocked = LockedByDefault || locked;
  SetActive(LockedPanel, _isLocked);
  SetActive(AvailablePanel, !_isLocked);
  if (engine::Text* title = Title.get()) title->text = _isLocked ? kLockedTitle : _defaultText;
}

void NavBarButton::SetNotification(bool enable) { SetActive(Notification, enable); }

void NavBarButton::ScrollFromTo(game::ScrollMenuType from, game::ScrollMenuType to) {
  if (to == ScrollMenuType) {
    if (to != game::ScrollMenuType::DailySpin) {
      // Coming from `None` there is no earlier selection to move from, so the look snaps into
      // place; from another menu it animates. A button for `DailySpin` does not take the selected
      // look.
      SetSelection(true, from != game::ScrollMenuType::None);
    }
  } else if (from == ScrollMenuType) {
    SetSelection(false, true);
  }
}

void NavBarButton::Awake() {
  // The `Button` must sit on this same object; without one no listener is added.
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<NavBarButton> self(this);
  button->onClick.Add([self] {
    if (NavBarButton* navButton = self.get()) navButton->OnClick();
  });
}

}  // namespace game
