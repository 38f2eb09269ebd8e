#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "engine/tween/tween.h"
#include "game/ui/scroll_menu_type.h"

#include <string>

namespace engine {
class GameObject;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

/// One button of the navigation bar: selects its page, shows a "Soon" face while locked (a tap
/// then shows a tooltip for 3 s of real time) and a notification dot. Its `OnClick` is bound to
/// the Button on the same object when it is created. A step on a missing wire is skipped.
class NavBarButton final : public engine::Component {
 public:
  /// The page this button selects.
  game::ScrollMenuType ScrollMenuType = game::ScrollMenuType::None;
  /// Whether a tap while its page is selected raises the page change again.
  bool CanBeClickedWhenSelected = false;
  bool LockedByDefault = false;
  /// The icon's anchored y while selected, canvas units.
  float SelectedIconHeight = 0;
  float SelectedIconScaleMultiply = 1;
  /// The button's flexible width in the bar's layout while selected.
  float SelectedLayoutWeight = 5;
  engine::Required<engine::LayoutElement> Layout{this, "Layout"};
  engine::Required<engine::GameObject> SelectedPanel{this, "SelectedPanel"};
  engine::Required<engine::GameObject> LockedPanel{this, "LockedPanel"};
  engine::Required<engine::GameObject> AvailablePanel{this, "AvailablePanel"};
  engine::Required<engine::RectTransform> Icon{this, "Icon"};
  engine::Required<engine::GameObject> Notification{this, "Notification"};
  engine::Required<engine::GameObject> LockedTooltipPanel{this, "LockedTooltipPanel"};
  engine::Required<engine::Text> Title{this, "Title"};

  /// Remembers the unselected look (title text, icon scale and height, layout width) and hides
  /// the tooltip. Called by the bar's view when it is created.
  void Init();
  /// Shows the selected or the unselected look: at once, or animated over 0.25 s (OutQuad) on
  /// real time. A running selection animation is killed first.
  void SetSelection(bool selected, bool animated);
  /// Locked: restarts the tooltip. Otherwise selects its page through `NavBarManager` (not again
  /// while selected, unless `CanBeClickedWhenSelected`); the daily spin's first tells the spin
  /// screen it was pressed and marks the new spin day seen, its dot gone.
  void OnClick();
  /// Locked when `LockedByDefault` or `locked`: the locked panel and the title "Soon".
  void SetLocked(bool locked);
  void SetNotification(bool enable);
  /// The page changed: selects this button when `to` is its page (the daily spin never shows
  /// selected), deselects it when `from` is. The first selection (`from` None) is not animated.
  void ScrollFromTo(game::ScrollMenuType from, game::ScrollMenuType to);

  bool isLocked() const { return _isLocked; }

  /// Binds `OnClick` to the Button of this object.
  void Awake() override;

 private:
  std::string _defaultText;
  engine::Vector3 _defaultIconIconScale = engine::Vector3::One();
  float _defaultIconHeight = 0;
  float _defaultLayoutWeight = -1;
  bool _isLocked = false;
  engine::Sequence _sequence;
  engine::Tween _lockedTween;
};

}  // namespace game
