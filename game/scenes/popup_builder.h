#pragma once

namespace engine {
class Button;
class GameObject;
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
  /// Rewarded videos are not in the game yet: the button is built greyed out, not interactable
  /// and bound to nothing, for the rewarded continue to take over.
  engine::Button* videoButton = nullptr;
  engine::Button* closeButton = nullptr;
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
  Popup noConnection;
  ButtonHandler* noConnectionBack = nullptr;
};

/// The gameplay popups as direct children of `canvas` (the gameplay canvas), in drawing order:
/// the three continue offers, settings, the coin shop, the booster shop and, over them all, the
/// no-connection notice. Each button reaches its manager through the manager's live instance at
/// the moment of the click.
PopupParts BuildPopups(engine::GameObject* canvas);

}  // namespace scene
}  // namespace game
