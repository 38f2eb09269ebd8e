#pragma once

#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

/// The entrance of the gameplay HUD at level start: the HUD fades in, the goal bar and the moves
/// panel slide to their marks, then the coin panel and the buttons pop in and the backdrop fades
/// out. Every reference is authored; a missing one skips its part.
class LevelStartAnimationController final : public engine::Component {
 public:
  /// Marks whose world positions the panels move to.
  engine::Transform* _goalPanelTransform = nullptr;
  engine::Transform* _goalsBackgroundTransform = nullptr;
  engine::Transform* _movePanelTransform = nullptr;
  engine::Transform* _goalsPanel = nullptr;
  engine::Transform* _goalsBackground = nullptr;
  engine::RectTransform* _movesPanel = nullptr;
  /// Not animated.
  engine::RectTransform* _movesHeader = nullptr;
  engine::Text* _movesText = nullptr;
  /// Fades the whole HUD in.
  engine::CanvasGroup* _canvasGroup = nullptr;
  engine::Transform* _currencyPanel = nullptr;
  engine::Transform* _settingsButton = nullptr;
  engine::Transform* _restartButton = nullptr;
  /// This object's parent once the panels have arrived.
  engine::Transform* _testPanel = nullptr;
  engine::Image* _background = nullptr;

  /// Plays the entrance (about 2.2 s of game time). Called once by the level start.
  void StartAnimation();

 private:
  void PanelsArrived();
};

}  // namespace game
