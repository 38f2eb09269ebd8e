#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/core/vocabulary.h"

#include <memory>
#include <vector>

namespace engine {
class LineRenderer;
class Sprite;
class SpriteMask;
}  // namespace engine

namespace game {

class ObjectHandler;

/// The aim line under the held piece, the shape mask at its top and the faint outline of the
/// piece where it would land. Every wired reference may be null; what is missing is skipped. The
/// mask should sit on its own object (it is switched with its object's active flag). Main thread
/// only.
class LineRendererHandler final : public engine::Component {
 public:
  engine::Optional<engine::LineRenderer> _lineRenderer{this, "_lineRenderer"};
  std::shared_ptr<engine::Sprite> _circleMaskSprite;
  std::shared_ptr<engine::Sprite> _squareMaskSprite;
  std::shared_ptr<engine::Sprite> _circleMaskNewSprite;
  std::shared_ptr<engine::Sprite> _triangleMaskNewSprite;
  std::shared_ptr<engine::Sprite> _triangleReverseMaskNewSprite;
  engine::Optional<engine::SpriteMask> _mask{this, "_mask"};
  /// The landing outline, drawn in world space; shown with the line, in the line's colour at a
  /// lower alpha than the line's.
  engine::Optional<engine::LineRenderer> _landingOutline{this, "_landingOutline"};

  /// First drag frame only (the line is still disabled): the line's top and the mask's height.
  void SetPositionY(float y);
  /// First drag frame only: width, colour and mask from the held piece.
  void SetLineRenderer();
  /// Shows the line and the mask; the line takes the part's colour (None when it has none) at
  /// alpha 0.25, the landing outline the same colour at alpha 0.45.
  void EnableLineRenderer(ObjectHandler& part);
  /// Picks the mask sprite and rotation for `shape`; `layerIndex` 2 marks a second-size layer.
  void ChangeMaskSpriteNew(bool isReverse, ObjectShape shape, int layerIndex);
  /// Every drag frame: the line follows the piece's world x (world units).
  void SetPositionX(float x);
  /// Every drag frame: the line ends at world height `bottomY`, and the landing outline runs
  /// round `outline` (the piece's outer edge at the landing point, world points in order).
  void SetLanding(float bottomY, const std::vector<engine::Vector3>& outline);
  /// Hides the landing outline only.
  void HideLanding();
  /// Hides the line, the mask and the landing outline.
  void DisableLineRenderer();

 private:
  /// The line is wired and enabled: the set-up of this drag is done.
  bool IsLineShown() const;
};

}  // namespace game
