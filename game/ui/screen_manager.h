#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/ui/screen_type.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ButtonHandler;

/// The one place that moves between the main menu, the gameplay view and the popups. A popup is
/// a base panel (switched active) holding an animation panel (scaled between 0 and 1). A step on
/// a missing panel or button is skipped; only the continue offers may be left out. One live
/// instance, published when it is created.
class ScreenManager final : public engine::Component {
 public:
  static inline ScreenManager* instance = nullptr;

  /// The screen most recently requested, which is the screen showing now.
  ScreenType lastScreen = ScreenType::GAME;
  /// The fail offer requested last (GAME before any), kept also when no continue is left and
  /// the request goes straight to the result: what the level was lost to.
  ScreenType lastFailOffer = ScreenType::GAME;
  /// The popup whose open animation completed last; a close acts on it. Kept by the manager
  /// itself, not wired.
  engine::GameObject* currentBasePanel = nullptr;
  engine::Transform* currentAnimationPanel = nullptr;
  engine::Required<engine::GameObject> _mainMenuPanel{this, "_mainMenuPanel"};
  engine::Required<engine::Transform> _mainMenuPopup{this, "_mainMenuPopup"};
  engine::Required<engine::GameObject> _mainMenuSettingsPanel{this, "_mainMenuSettingsPanel"};
  engine::Required<engine::Transform> _mainMenuSettingsPopup{this, "_mainMenuSettingsPopup"};
  engine::Required<ButtonHandler> _mainMenuSettingsBackButton{this, "_mainMenuSettingsBackButton"};
  /// Root of the gameplay canvas; its direct children are the gameplay view and its popups.
  engine::Required<engine::GameObject> GameCanvas{this, "GameCanvas"};
  engine::Required<engine::GameObject> gamePanel{this, "gamePanel"};
  engine::Required<engine::GameObject> settingsPanel{this, "settingsPanel"};
  engine::Required<engine::Transform> settingsPopup{this, "settingsPopup"};
  engine::Required<ButtonHandler> settingsBackButton{this, "settingsBackButton"};
  engine::Required<engine::GameObject> shopPanel{this, "shopPanel"};
  engine::Required<engine::Transform> shopPopup{this, "shopPopup"};
  engine::Required<ButtonHandler> shopBackButton{this, "shopBackButton"};
  /// Continue offers; a fail from gameplay whose offer panel is missing ends the level as lost.
  engine::Optional<engine::GameObject> failRedlinePanel{this, "failRedlinePanel"};
  engine::Optional<engine::Transform> failRedlinePopup{this, "failRedlinePopup"};
  engine::Optional<engine::GameObject> failMovePanel{this, "failMovePanel"};
  engine::Optional<engine::Transform> failMovePopup{this, "failMovePopup"};
  engine::Optional<engine::GameObject> failRedLineMovePanel{this, "failRedLineMovePanel"};
  engine::Optional<engine::Transform> failRedLineMovePopup{this, "failRedLineMovePopup"};
  /// Result container, activated before the level-failed popup opens.
  engine::Required<engine::GameObject> finishPanel{this, "finishPanel"};
  engine::Required<engine::GameObject> finishFailPanel{this, "finishFailPanel"};
  engine::Required<engine::Transform> finishFailPopup{this, "finishFailPopup"};
  engine::Required<engine::GameObject> boosterShopPanel{this, "boosterShopPanel"};
  engine::Required<engine::Transform> boosterShopPopup{this, "boosterShopPopup"};
  /// The gameplay no-connection notice, opened over the popup showing.
  engine::Required<engine::GameObject> NoConnectionPanel{this, "NoConnectionPanel"};
  engine::Required<engine::Transform> NoConnectionPopup{this, "NoConnectionPopup"};
  engine::Required<ButtonHandler> NoConnectionBackButton{this, "NoConnectionBackButton"};
  engine::Required<engine::GameObject> MainMenuNoConnectionPanel{this, "MainMenuNoConnectionPanel"};
  engine::Required<engine::Transform> MainMenuNoConnectionPopup{this, "MainMenuNoConnectionPopup"};
  engine::Required<ButtonHandler> MainMenuNoConnectionBackButton{this,
                                                                 "MainMenuNoConnectionBackButton"};
  /// Enabled while the main-menu notice is up.
  engine::Required<engine::Button> MainMenuNoConnectionOkButton{this,
                                                                "MainMenuNoConnectionOkButton"};

  /// Raised at the start of every request, with the requested screen, before it is carried
  /// out: a fail offer that goes straight to the result is heard as the offer, then FINISH.
  engine::Event<ScreenType> onScreenRequested;

  /// The only way to switch screens; `currentScreen` is the requested one. What happens depends
  /// on the pair (requested, `lastScreen`); popups open and close on real time, a popup opened
  /// right after a close waits 0.51 s. Afterwards `lastScreen` is the requested screen, also for
  /// pairs without actions, except a fail offer from GAME with every continue used (or without
  /// its panel), which requests FINISH instead and leaves FINISH recorded.
  /// - HOME: kills every tween, stops game time, deactivates every child of `GameCanvas`, starts
  ///   `PopupQueueCo`, hides the banner; from GAME or FINISH opens the main menu and hides the
  ///   level's obstacles, from GAME asking for an interstitial (under the ads' pacing) first;
  ///   from MAINMENU_SETTINGS or NO_CONNECTION disables that popup's buttons and closes it.
  /// - GAME: runs game time, then closes the popup it comes from (on game time) unless from
  ///   GAME, FINISH, MAINMENU_SETTINGS or NO_CONNECTION; shows `gamePanel`.
  /// - SETTINGS, MAINMENU_SETTINGS: from GAME (HOME) opens the popup with its back button aimed
  ///   at GAME (HOME) and stops game time; always refreshes the settings switches.
  /// - SHOP: from GAME opens it and stops game time; from a fail offer or BOOSTER_SHOP closes
  ///   that and opens the shop, its back button aimed there; from NO_CONNECTION the same, the
  ///   back button kept. Each opening is reported (`Analytics::ShopEntered`) with the screen it
  ///   came from.
  /// - Fail offers: from GAME reports the level's step (`Analytics::MissionStep`, also when no
  ///   continue is left), opens the offer and stops game time; from SHOP or NO_CONNECTION
  ///   closes that and reopens the offer, without counting or reporting a new fail.
  /// - BOOSTER_SHOP: from GAME stops game time and opens it; from SHOP or NO_CONNECTION closes
  ///   that and opens it.
  /// - FINISH: from GAME with the level lost, or from a fail offer: raises the loss, closes,
  ///   shows the level-failed result; from NO_CONNECTION closes.
  /// - NO_CONNECTION: from HOME opens the main-menu notice with its buttons enabled; from SHOP,
  ///   a fail offer, BOOSTER_SHOP or FINISH opens the gameplay notice over that popup, its back
  ///   button aimed at it.
  void ChangeScreen(ScreenType currentScreen);
  /// Activates `basePanel` and scales `animationPanel` to 1 in 0.3 s (OutBack) after `delay`
  /// seconds, on real time when `unScale`; when it completes the popup is the current one and
  /// the canvas's panel buttons accept taps. Without an animation panel that happens after the
  /// delay alone; without a base panel nothing happens.
  void OpenScreen(engine::GameObject* basePanel, engine::Transform* animationPanel, float delay,
                  bool unScale);
  /// Stops the canvas's panel buttons at once, scales the current popup to 0 in 0.3 s (InBack),
  /// then deactivates the base panel current at that moment.
  void CloseScreen(bool unScale);
  /// Shows the main-menu popups one after another; started by every switch to HOME. It
  /// refreshes the daily spin's badge, waits for the level path's animation, then on a new spin
  /// day from the fourth level on opens the daily spin and waits until it is closed.
  engine::Routine PopupQueueCo();

  /// Publishes `instance` and runs game time.
  void Awake() override;
  /// Chooses the first screen, when there is a game-data manager: gameplay stays (and the win
  /// panel's buttons get their layout) when the scene was entered by the restart or start
  /// button or the player is on the first level; otherwise the main menu opens. Then both of
  /// the manager's flags are cleared. Without the manager gameplay stays. The game manager
  /// starts the level one frame later only if gameplay still shows.
  void Start() override;
  void OnDestroy() override;

 private:
  /// The coin price of a continue, on the offer about to open.
  void ShowContinueCost(ScreenType offer);
};

}  // namespace game
