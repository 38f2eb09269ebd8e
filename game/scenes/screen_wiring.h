#pragma once

namespace game {

class ScreenManager;

namespace scene {

struct HomeParts;
struct HudParts;
struct PopupParts;

/// Points the screen switcher at the panels, popups and back buttons the HUD, popup and home
/// builders made; a part left empty stays unwired.
void WireScreens(ScreenManager& screens, const HudParts& hud, const PopupParts& popups,
                 const HomeParts& home);

}  // namespace scene
}  // namespace game
