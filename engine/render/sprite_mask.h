#pragma once

#include "engine/render/bounds.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace engine {

class Sprite;

/// Limits the renderers whose maskInteraction is set to an area. Masks are rectangular: the
/// area is the screen rectangle around the mask's sprite quad (placed like a SpriteRenderer's)
/// and is applied as a clip rectangle, exact for an unrotated mask. With several masks enabled
/// the area is the rectangle around all of them. The sprite's pixels (its alpha) are not used.
class SpriteMask final : public Component {
 public:
  std::shared_ptr<Sprite> sprite;

  SpriteMask() = default;
  explicit SpriteMask(std::shared_ptr<Sprite> sprite_) : sprite(std::move(sprite_)) {}
  SpriteMask(const SpriteMask& other) : Component(other), sprite(other.sprite) {}
  ~SpriteMask() override;

  /// The world box of the mask's quad; zero-size without a sprite (it then hides everything
  /// that is visible inside masks only).
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

  /// Every enabled mask.
  static const std::vector<SpriteMask*>& Enabled();

 private:
  void Leave();
  bool _listed = false;
};

}  // namespace engine
