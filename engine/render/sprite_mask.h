#pragma once

#include "engine/render/bounds.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace engine {

class Sprite;

class Renderer;

/// Limits the renderers whose maskInteraction is set to an area. Masks are rectangular: the
/// area is the screen rectangle around the mask's sprite quad (placed like a SpriteRenderer's)
/// and is applied as a clip rectangle, exact for an unrotated mask. With several masks on one
/// renderer the area is the rectangle around all of them. The sprite's pixels (its alpha) are
/// not used.
///
/// A mask meets every renderer that interacts with masks, unless its custom range is active:
/// then it meets only those whose sorting order (in whichever sorting layer) is above
/// `backSortingOrder` and at most `frontSortingOrder`, so that masks for different things on
/// screen keep to their own renderers.
class SpriteMask final : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  bool isCustomRangeActive = false;
  int frontSortingOrder = 0;
  int backSortingOrder = 0;

  SpriteMask() = default;
  explicit SpriteMask(std::shared_ptr<Sprite> sprite_) : sprite(std::move(sprite_)) {}
  SpriteMask(const SpriteMask& other)
      : Component(other),
        sprite(other.sprite),
        isCustomRangeActive(other.isCustomRangeActive),
        frontSortingOrder(other.frontSortingOrder),
        backSortingOrder(other.backSortingOrder) {}
  ~SpriteMask() override;

  /// The world box of the mask's quad; zero-size without a sprite (it then hides everything
  /// that is visible inside masks only).
  Bounds bounds() const;
  /// The mask limits `renderer` (when the renderer interacts with masks at all).
  bool Affects(const Renderer& renderer) const;

  void OnEnable() override;
  void OnDisable() override;

  /// Every enabled mask.
  static const std::vector<SpriteMask*>& Enabled();

 private:
  void Leave();
  std::vector<SpriteMask*>* _list = nullptr;  ///< the enabled list of its engine, while in it
};

}  // namespace engine
