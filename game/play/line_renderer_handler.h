#pragma once

#include "engine/scene/component.h"
#include "game/core/vocabulary.h"

#include <memory>

namespace engine {
class LineRenderer;
class Sprite;
class SpriteMask;
}  // namespace engine

namespace game {

class ObjectHandler;

/// The aim line under the held piece and the shape mask at its top. Every wired reference may be
/// null; what is missing is skipped. The mask should sit on its own object (it is switched with
/// its object's active flag). Main thread only.
class LineRendererHandler final : public engine::Component {
 public:
  engine::LineRenderer* _lineRenderer = nullptr;
  std::shared_ptr<engine::Sprite> _circleMaskSprite;
  std::shared_ptr<engine::Sprite> _squareMaskSprite;
  std::shared_ptr<engine::Sprite> _circleMaskNewSprite;
  std::shared_ptr<engine::Sprite> _triangleMaskNewSprite;
  std::shared_ptr<engine::Sprite> _triangleReverseMaskNewSprite;
  engine::SpriteMask* _mask = nullptr;

  /// First drag frame only (the line is still disabled): the line's top and the mask's height.
  void SetPositionY(float y);
  /// First drag frame only: width, colour and mask from the held piece.
  void SetLineRenderer();
  /// Shows the line and the mask; the line takes the part's colour (None when it has none) at
  /// alpha 0.25.
  void EnableLineRenderer(ObjectHandler& part);
  /// Picks the mask sprite and rotation for `shape`; `layerIndex` 2 marks a second-size layer.
  void ChangeMaskSpriteNew(bool isReverse, ObjectShape shape, int layerIndex);
  /// Every drag frame: the line follows the piece's world x (world units).
  void SetPositionX(float x);
  /// Hides the line and the mask.
  void DisableLineRenderer();

 private:
  /// The line is wired and enabled: the set-up of this drag is done.
  bool IsLineShown() const;
};

}  // namespace game
