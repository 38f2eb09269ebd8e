#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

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
/// out, or, when a booster's introduction is due, goes at once for the introduction to open. A
/// missing wire skips its part.
class LevelStartAnimationController final : public engine::Component {
 public:
  /// Marks whose world positions the panels move to.
  engine::Required<engine::Transform> _goalPanelTransform{this, "_goalPanelTransform"};
  engine::Required<engine::Transform> _goalsBackgroundTransform{this, "_goalsBackgroundTransform"};
  engine::Required<engine::Transform> _movePanelTransform{this, "_movePanelTransform"};
  engine::Required<engine::Transform> _goalsPanel{this, "_goalsPanel"};
  engine::Required<engine::Transform> _goalsBackground{this, "_goalsBackground"};
  engine::Required<engine::RectTransform> _movesPanel{this, "_movesPanel"};
  /// Not animated; may be left out.
  engine::Optional<engine::RectTransform> _movesHeader{this, "_movesHeader"};
  engine::Optional<engine::Text> _movesText{this, "_movesText"};
  /// Fades the whole HUD in.
  engine::Required<engine::CanvasGroup> _canvasGroup{this, "_canvasGroup"};
  engine::Required<engine::Transform> _currencyPanel{this, "_currencyPanel"};
  engine::Required<engine::Transform> _settingsButton{this, "_settingsButton"};
  engine::Required<engine::Transform> _restartButton{this, "_restartButton"};
  /// This object's parent once the panels have arrived.
  engine::Required<engine::Transform> _testPanel{this, "_testPanel"};
  engine::Required<engine::Image> _background{this, "_background"};

  /// Plays the entrance (about 2.2 s of game time). Called once by the level start.
  void StartAnimation();

 private:
  void PanelsArrived();
};

}  // namespace game
