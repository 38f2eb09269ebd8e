#pragma once

#include "engine/core/math.h"
#include "game/ui/screen_type.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ButtonHandler;

namespace scene {

/// One gameplay popup: a full-screen dimmed base panel, inactive until the screen switcher opens
/// it, holding the popup body, authored at scale 0 for the switcher to pop open.
struct Popup {
  engine::GameObject* panel = nullptr;
  engine::Transform* body = nullptr;
};

/// A continue offer after a fail: the coin continue, the video continue and the decline.
struct ContinueOffer {
  Popup popup;
  /// The coin price, written by the switcher before the offer opens.
  engine::Text* cost = nullptr;
  engine::Button* continueButton = nullptr;
  /// The rewarded-video continue (`AddVideoButton`: greyed without an ads manager).
  engine::Button* videoButton = nullptr;
  engine::Button* closeButton = nullptr;
};

/// The booster shop's offer of the booster pressed without stock, filled in by the booster
/// manager: its title, text, picture and price, the buy button for two and the video button for
/// one.
struct BoosterShopOffer {
  engine::Text* title = nullptr;
  engine::Text* info = nullptr;
  engine::Image* picture = nullptr;
  engine::Text* price = nullptr;
  engine::Button* buyButton = nullptr;
  /// One booster for a rewarded video (`AddVideoButton`: greyed without an ads manager).
  engine::Button* videoButton = nullptr;
};

/// One copy of a settings switch: the knob the settings slide and its two labels.
struct SwitchParts {
  engine::Button* button = nullptr;
  engine::RectTransform* knob = nullptr;
  engine::Text* onText = nullptr;
  engine::Text* offText = nullptr;
};

/// What the popup builder made that the managers point at.
struct PopupParts {
  ContinueOffer redLine;
  ContinueOffer moves;
  ContinueOffer redLineAndMoves;
  Popup settings;
  ButtonHandler* settingsBack = nullptr;
  SwitchParts sound;
  SwitchParts vibration;
  Popup shop;
  ButtonHandler* shopBack = nullptr;
  /// The coin packs' buy buttons; purchases are not in this version, so none is interactable.
  engine::Button* packButtons[3] = {};
  Popup boosterShop;
  ButtonHandler* boosterShopBack = nullptr;
  BoosterShopOffer boosterShopOffer;
  Popup noConnection;
  ButtonHandler* noConnectionBack = nullptr;
};

/// The settings popup: the sound and vibration switches, the privacy-policy link and a close
/// button.
struct SettingsPopup {
  Popup popup;
  ButtonHandler* back = nullptr;
  SwitchParts sound;
  SwitchParts vibration;
  /// Opens the privacy-policy page (`CanvasController::OnClickPrivacyPolicy`).
  engine::Button* privacyPolicy = nullptr;
};

/// The level-failed popup: its title, what the level was lost to, the goals left and the
/// buttons.
struct FailPopup {
  Popup popup;
  engine::Text* title = nullptr;
  engine::Text* cause = nullptr;
  engine::Button* tryAgainButton = nullptr;
  engine::Button* homeButton = nullptr;
};

/// The no-connection notice and its OK button.
struct NoConnectionPopup {
  Popup popup;
  engine::Button* okButton = nullptr;
};

/// Gives `panel` a canvas of its own that draws it over all of the play, the booster bar's raised
/// buttons and tutorial hand included.
void RaiseOverPlay(engine::GameObject* panel);
/// A popup under `canvas` named `name`: its dimmed base panel (inactive, raised over the play)
/// holding a rounded card of `bodySize` canvas units at scale 0.
Popup AddPopup(engine::GameObject* canvas, const std::string& name, engine::Vector2 bodySize);
/// A screen-change handler on `button`'s own object, aimed at `to`.
ButtonHandler* AddBack(engine::Button* button, ScreenType to);
/// A round close button on the corner of a body of `bodySize`, with a handler aimed at `to`.
ButtonHandler* AddCloseBack(const Popup& popup, engine::Vector2 bodySize, ScreenType to);
/// The settings popup named `name` under `canvas`; its switches call `SettingsManager`'s
/// instance, its privacy-policy link `CanvasController`'s, its close button goes to `back`.
SettingsPopup BuildSettingsPopup(engine::GameObject* canvas, const std::string& name,
                                 ScreenType back);
/// The no-connection notice named `name` under `canvas`; its OK button has no action.
NoConnectionPopup BuildNoConnectionPopup(engine::GameObject* canvas, const std::string& name);
/// The level-failed popup under the results container `finishPanel`, which dims the game for
/// it: the level title, "Level failed", the cause (written by the fail result), the goals left
/// with their pictures and counts, "Try again" (restarts the level) and "Home" (the main menu).
FailPopup BuildFailPopup(engine::GameObject* finishPanel);
/// The three coin packs as rows of `parent`, the first centred at `firstY`, and under them the
/// notice that purchases are not in this version; the greyed buy buttons go to `buttons`.
void AddCoinPacks(engine::GameObject* parent, float firstY, engine::Button* (&buttons)[3]);

/// The gameplay popups as direct children of `canvas` (the gameplay canvas), in drawing order:
/// the three continue offers, settings, the coin shop, the booster shop and, over them all, the
/// no-connection notice. Each button reaches its manager through the manager's live instance at
/// the moment of the click.
PopupParts BuildPopups(engine::GameObject* canvas);

}  // namespace scene
}  // namespace game
