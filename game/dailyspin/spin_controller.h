#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/wire.h"
#include "game/dailyspin/daily_base_controller.h"
#include "game/ui/scroll_menu_type.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class NavBarButton;
class SpinHandler;
class SpinSliceHandler;

/// The daily spin screen: today's wheel, one marker per spin of the day and the buttons to spin.
/// The day's first spin is free, each further one follows a rewarded video; the player may skip
/// a spin, which stops the wheel where it is and gives the slice nearest the pointer. The spin
/// is used when the wheel stops, before the reward is collected from the reward panel.
///
/// The screen is the navigation bar's daily-spin page, opened by its button (which this
/// controller unlocks when there is a daily schedule, dotted on a new day) or by the main
/// menu's popup queue. Leaving the page during a spin stops the wheel where it is, the spin
/// not used. One live instance, published when it is created; it sits on an object that stays
/// active, so a spin's routine and the rewarded videos' grants run whether the page shows.
class SpinController final : public DailyBaseController {
 public:
  static inline SpinController* Instance = nullptr;

  /// Parent of the spin markers (laid out in a row).
  engine::Required<engine::Transform> ParentPanel{this, "ParentPanel"};
  bool isSpinning = false;
  /// The last spin was skipped or left.
  bool isSkip = false;
  /// The spin marker copied for each spin of the day (inactive).
  engine::Required<engine::GameObject> DailyItem{this, "DailyItem"};
  engine::Required<::game::SpinHandler> SpinHandler{this, "SpinHandler"};
  /// The daily-spin button of the navigation bar.
  engine::Required<NavBarButton> dailySpinFeatureButton{this, "dailySpinFeatureButton"};
  /// The badge of the spins left, on that button.
  engine::Required<engine::GameObject> spinCountBG{this, "spinCountBG"};
  engine::Required<engine::Text> spinCountBGText{this, "spinCountBGText"};
  engine::Required<engine::GameObject> dailySpinButton{this, "dailySpinButton"};
  engine::Required<engine::GameObject> dailySpinAgainButton{this, "dailySpinAgainButton"};
  engine::Required<engine::GameObject> dailySpinSkipButton{this, "dailySpinSkipButton"};
  /// The time until the next day, shown once today's spins are used.
  engine::Required<engine::GameObject> remainingTimeObject{this, "remainingTimeObject"};
  engine::Required<engine::Text> remainingTimeText{this, "remainingTimeText"};
  /// The won reward inside the reward panel.
  engine::Required<SpinSliceHandler> spinSliceHandler{this, "spinSliceHandler"};
  /// The reward panel's card, which pops in over its backdrop.
  engine::Optional<engine::Transform> rewardPanelBody{this, "rewardPanelBody"};
  /// Today's wheel's name.
  engine::Optional<engine::Text> wheelName{this, "wheelName"};
  /// False while the popup queue waits for the screen it opened.
  bool IsDailyPopupClosed = true;
  /// Raised when a spin stops, with the reward it won.
  engine::Event<const RewardBase&> onSpinEnded;

  /// One spin, unless one runs, none is left today or a reward waits in the panel: the skip
  /// button shows, the wheel turns to the drawn slice, then `EndSpinning` (not after a skip,
  /// which ends it itself).
  engine::Routine Spin();
  /// Runs `Spin` as this screen's own routine: the spin button, and a `SpinAgain` video's grant.
  void StartSpin();
  void OnClickSpin();
  /// A `SpinAgain` rewarded video, whose grant spins.
  void OnClickSpinAgain();
  /// Stops the wheel where it is and ends the spin with the slice nearest the pointer.
  void OnClickSkip();
  /// Leaves the screen, back to the page it opened over; a spin under way is stopped where it
  /// is, not used and pays nothing.
  void OnClickExitButton();
  /// The spin is used: its marker completed, a spin less saved; the reward panel shows the
  /// reward won.
  void EndSpinning();
  /// While spinning only skip shows; before the day's first spin only spin; with spins used
  /// and some left only spin-again; with none left only the time to the next day.
  void RefreshButtonsState();
  void ResetRotations();
  /// The badge of the spins left on the navigation bar's button, shown while some are left.
  void CheckSpinCount();
  /// After half a second (of real time while the game's time stands still) presses the
  /// navigation bar's daily-spin button.
  engine::Routine ShowDailyPanel();

  /// The wheel and its name, the day's markers and the buttons.
  void LoadDailyLuckToUIPanel(std::shared_ptr<const SpinLuck> luck) override;
  /// Notes the page the screen opens over and refreshes the markers and the buttons.
  void OnClickDailyButton() override;
  void RefreshDailyItems() override;

  /// Publishes `Instance` and follows the navigation bar's pages.
  void Awake() override;
  /// With a daily schedule: unlocks the navigation bar's button (dotted on a new day) and
  /// loads today's wheel.
  void Start() override;
  /// Keeps the time to the next day current while it shows; a spin whose turning was killed
  /// ends as a skip.
  void Update() override;
  void OnDestroy() override;

 private:
  /// Stops a spin under way where it is; the screen is ready again, or has nothing left.
  void Leave();

  engine::RoutineHandle _spin;
  ScrollMenuType _pageUnder = ScrollMenuType::MainMenu;
  engine::Subscription _pages;
};

}  // namespace game
