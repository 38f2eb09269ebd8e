#pragma once

#include "game/boosters/power_up_type.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

class BombController;
class HammerController;
class PowerupManager;
class RainbowController;
class TutorialManager;
struct BoosterSettings;

namespace scene {

/// The sorting order of the bar's top layer, the tutorial hand's; interface that covers the
/// play (results, popups) sorts above it.
inline constexpr int kBoosterBarTopOrder = 2;

/// What the booster bar builder made that the rest of the scene points at.
struct BoosterBarParts {
  PowerupManager* manager = nullptr;
  TutorialManager* tutorials = nullptr;
  /// The column of buttons, and the buttons in its order, one a booster of the content.
  engine::RectTransform* bar = nullptr;
  std::vector<engine::RectTransform*> buttons;
  /// Null when the content has no hammer.
  HammerController* hammer = nullptr;
  /// The colour-ball and bomb-ball boosters, null when the content has none; their special
  /// pieces' templates are not wired yet.
  RainbowController* rainbow = nullptr;
  BombController* bomb = nullptr;
};

/// The booster's picture, `pixels` square at one pixel a canvas unit: on its button, its
/// introduction, its shop offer, its reward flight and the rewards that give it.
std::shared_ptr<engine::Sprite> BoosterPicture(PowerUpType type, int pixels = 256);

/// The booster bar: a column of one button a booster of `boosters` (in their order) down the
/// right of the gameplay view `hud`, in the margin beside the container, and over the view the
/// dimmer of an armed booster. Each button is a frame with the booster's icon, its padlock and
/// "Level N" label, its count badge, its plus button and its label, and a highlight, on a canvas
/// of its own that can draw it over the dimmer; it is built locked, and its booster's controller
/// gives it its look on the first frame. Under `canvas` (the gameplay canvas): the introduction
/// panel with its claim button, the not-enough popup, the picture of the reward flight and the
/// tutorial hand's layer. In the world: the hammer's marker and the template of its swing, and the
/// planes' launch row (plane_launch_builder.h). The booster manager and the tutorial manager are
/// made on an object of their own, wired to all of it except the booster shop's offer.
BoosterBarParts BuildBoosterBar(engine::GameObject* canvas, engine::GameObject* hud,
                                const std::vector<BoosterSettings>& boosters);

}  // namespace scene
}  // namespace game
