/*
 * Copies the pointers that the home, HUD and popup builders collected into the fields of the
 * screen switcher. It creates nothing and checks nothing, so the builders must have filled their
 * structs first, and a null part is copied as null. For a popup, the panel and the body go to
 * separate fields, because the panel is switched on and off while the body is scaled.
 */
#include "game/scenes/screen_wiring.h"

#include "engine/ui/button.h"
#include "game/scenes/home_builder.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/popup_builder.h"
#include "game/ui/button_handler.h"
#include "game/ui/screen_manager.h"

namespace game::scene {

void WireScreens(ScreenManager& screens, const HudParts& hud, const PopupParts& popups,
                 const HomeParts& home) {
  screens._mainMenuPanel = home.mainMenuPanel;
  screens._mainMenuPopup = home.mainMenuPopup;
  // The menu has a settings popup and a no-connection notice of its own, apart from the gameplay
  // canvas's pair wired further down. Keep the two sets from crossing.
  screens._mainMenuSettingsPanel = home.settings.popup.panel;
  screens._mainMenuSettingsPopup = home.settings.popup.body;
  screens._mainMenuSettingsBackButton = home.settings.back;
  screens.MainMenuNoConnectionPanel = home.noConnection.panel;
  screens.MainMenuNoConnectionPopup = home.noConnection.body;
  screens.MainMenuNoConnectionBackButton = home.noConnectionBack;
  screens.MainMenuNoConnectionOkButton = home.noConnectionOk;
  screens.GameCanvas = hud.canvas;
  screens.gamePanel = hud.gamePanel;
  screens.finishPanel = hud.finishPanel;
  screens.finishFailPanel = hud.failPanel;
  screens.finishFailPopup = hud.failPopup;
  // Only the panel and body of each continue offer are passed on here, not its price text or
  // buttons.
  screens.failRedlinePanel = popups.redLine.popup.panel;
  screens.failRedlinePopup = popups.redLine.popup.body;
  screens.failMovePanel = popups.moves.popup.panel;
  screens.failMovePopup = popups.moves.popup.body;
  screens.failRedLineMovePanel = popups.redLineAndMoves.popup.panel;
  screens.failRedLineMovePopup = popups.redLineAndMoves.popup.body;
  screens.settingsPanel = popups.settings.panel;
  screens.settingsPopup = popups.settings.body;
  screens.settingsBackButton = popups.settingsBack;
  screens.shopPanel = popups.shop.panel;
  screens.shopPopup = popups.shop.body;
  screens.shopBackButton = popups.shopBack;
  screens.boosterShopPanel = popups.boosterShop.panel;
  screens.boosterShopPopup = popups.boosterShop.body;
  screens.NoConnectionPanel = popups.noConnection.panel;
  screens.NoConnectionPopup = popups.noConnection.body;
  screens.NoConnectionBackButton = popups.noConnectionBack;
}

}  // namespace game::scene
