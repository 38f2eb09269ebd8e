#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/vocabulary.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

/// The layers' sprites per colour; every list is indexed by the ColorType value (entry 0 None).
class EditorSpriteContainer : public engine::Component {
 public:
  using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

  /// The layers' hole, as a share of their outline.
  static constexpr float kLayerInnerRatio = 0.6f;

  /// Fills every list with sprites baked in `colors` (index = ColorType value, entry 0 None),
  /// `pixels` on a side, one world unit across. Rings get a hole of `innerRatio` of the outline;
  /// 0 bakes the filled shapes a piece carries inside. A bake asked for before (any container,
  /// same arguments) shares the sprites made then.
  void Bake(const std::vector<engine::Color>& colors, int pixels = 128,
            float innerRatio = kLayerInnerRatio);

  /// Null for a shape without sprites or a colour past the list.
  std::shared_ptr<engine::Sprite> GetDefaultSprite(ColorType colorType, ObjectShape shape) const;
  std::shared_ptr<engine::Sprite> GetWoodSprite(ColorType colorType, ObjectShape shape) const;
  /// For triangles `woodIndex` 0 is the small plate, any other the big one.
  std::shared_ptr<engine::Sprite> GetWoodPartSprite(ColorType colorType, ObjectShape shape,
                                                    int woodIndex) const;
  /// The soft shadow under a layer of `shape` (any colour), for SpriteRenderer::shadow; null for a
  /// shape without sprites.
  std::shared_ptr<engine::Sprite> GetShadowSprite(ObjectShape shape) const;

  Sprites DefaultCircleSprites, WoodCircleSprites, CircleWoodPartSprites;
  Sprites DefaultSquareSprites, WoodSquareSprites, SquareWoodPartSprites;
  Sprites DefaultTriangleSprites, WoodTriangleSprites, TriangleBigWoodPartSprites,
      TriangleSmallWoodPartSprites;
  /// Indexed by the ObjectShape value (entry 0 None is null).
  Sprites ShadowSprites;

 private:
  void BakeAnew(const std::vector<engine::Color>& colors, int pixels, float innerRatio);
};

}  // namespace game
