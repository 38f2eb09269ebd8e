#pragma once

#include "game/scenes/booster_bar_builder.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CanvasController;
class GoalImageHandler;
class LevelHintController;
class LevelStartAnimationController;

namespace scene {

/// What the HUD builder made that the managers point at.
struct HudParts {
  engine::GameObject* canvas = nullptr;
  CanvasController* canvasController = nullptr;
  engine::GameObject* gamePanel = nullptr;
  engine::Transform* goalGrid = nullptr;
  engine::HorizontalLayoutGroup* goalLayout = nullptr;
  GoalImageHandler* goalTemplate = nullptr;
  engine::GameObject* movesPanel = nullptr;
  engine::Text* movesText = nullptr;
  engine::RectTransform* restartButton = nullptr;
  engine::RectTransform* settingsButton = nullptr;
  engine::Text* lastMove = nullptr;
  engine::GameObject* finishPanel = nullptr;
  engine::GameObject* winPanel = nullptr;
  engine::Text* levelCompleted = nullptr;
  engine::Text* finishCurrency = nullptr;
  engine::Transform* finishCoin = nullptr;  ///< the reward's coin, where doubled coins fly
  /// The coin of the counter over the results, where the reward's coins fly.
  engine::Transform* finishCounterCoin = nullptr;
  engine::GameObject* winConfetti = nullptr;  ///< hidden until the win routine shows it
  engine::Button* nextButton = nullptr;
  engine::Button* doubleCoinButton = nullptr;  ///< hidden until the level-5 layout shows it
  engine::GameObject* failPanel = nullptr;
  engine::Transform* failPopup = nullptr;
  engine::Text* levelFailed = nullptr;
  engine::Text* failCause = nullptr;  ///< what the level was lost to
  LevelStartAnimationController* entrance = nullptr;
  LevelHintController* levelHints = nullptr;  ///< its pictures are wired by the game scene
  BoosterBarParts boosters;
};

/// The gameplay canvas (1080 x 1920 reference) carrying the `CanvasController`: coin counter, level
/// title, settings and restart buttons, goal bar, moves counter, last-move notice, the onboarding
/// (drag tutorial, onboarding panel and highlights, level hints; wired into the controller), the
/// booster bar of `boosters` with its panels (booster_bar_builder.h), the win and failed results,
/// and the HUD entrance. The HUD starts faded out with its panels in
/// the middle of the screen, for the entrance to bring in. The results show a coin counter of
/// their own over the dimmed HUD's; the win panel scales in, pops its three stars one by one and
/// carries the confetti.
HudParts BuildHud(const std::vector<BoosterSettings>& boosters);

}  // namespace scene
}  // namespace game
