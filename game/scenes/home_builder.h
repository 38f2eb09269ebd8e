#pragma once

#include "game/scenes/popup_builder.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class BasePowerUpController;
class ButtonHandler;
class LoadingPopup;
class MainMenuManager;
class NavBarManager;
class NavBarView;
class RewardController;
class SpinController;

namespace scene {

/// What the home builder made that the managers point at.
struct HomeParts {
  engine::GameObject* canvas = nullptr;
  /// The main menu: a full-screen sky (inactive until the screen switcher opens it) holding the
  /// menu's body at scale 0: the pages, the coin and heart counters and the navigation bar.
  engine::GameObject* mainMenuPanel = nullptr;
  engine::Transform* mainMenuPopup = nullptr;
  MainMenuManager* mainMenu = nullptr;
  NavBarManager* navBarManager = nullptr;
  NavBarView* navBar = nullptr;
  /// The main menu's coin balance.
  engine::Text* currency = nullptr;
  /// The heart counter's count (on its heart) and refill countdown ("mm:ss" or "MAX").
  engine::Text* heartCount = nullptr;
  engine::Text* heartTimer = nullptr;
  SettingsPopup settings;
  Popup noConnection;
  ButtonHandler* noConnectionBack = nullptr;
  engine::Button* noConnectionOk = nullptr;
  LoadingPopup* loading = nullptr;
  /// Shows and applies rewards (reward_builder.h).
  RewardController* rewards = nullptr;
  /// The daily spin screen (spin_builder.h).
  SpinController* spin = nullptr;
};

/// The home canvas (1080 x 1920 reference), a root canvas drawn over the gameplay canvas and
/// outside it, so that switching to the main menu, which hides every child of the gameplay
/// canvas, leaves it alone. It holds, in drawing order, the main menu, the main-menu settings
/// popup, the main-menu no-connection notice and the loading popup (inactive).
///
/// The navigation bar's pages are shop, main menu (the level path and the start button),
/// daily spin (the spin screen, its button locked until the screen finds a daily schedule),
/// coming soon and settings (a button to the settings popup). The level path's manager sits on
/// the canvas itself, which stays active while the menu is hidden; it numbers the path when the
/// scene wakes, so the `CanvasController` must have been made before this is called. Rewards
/// add to `boosters`, the level's booster buttons, which the spin screen also shows.
HomeParts BuildHome(const std::vector<BasePowerUpController*>& boosters);

}  // namespace scene
}  // namespace game
