#pragma once

#include "engine/core/math.h"
#include "engine/render/renderer.h"

#include <memory>

namespace engine {

class Sprite;

/// Draws a sprite as a quad at its object's world position, z rotation and lossy scale, the
/// sprite's pivot on the position, one world unit = the sprite's pixels-per-unit pixels.
class SpriteRenderer final : public Renderer {
 public:
  /// Nothing draws without one.
  std::shared_ptr<Sprite> sprite;
  /// Multiplied with the sprite's pixels (straight alpha).
  Color color = Color::White();
  /// Mirror the quad about the pivot's vertical (flipX) or horizontal (flipY) line.
  bool flipX = false;
  bool flipY = false;

  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<Sprite> sprite_) : sprite(std::move(sprite_)) {}

  /// The world box of the rotated, scaled quad; a zero-size box at the position without a sprite.
  Bounds bounds() const override;

 protected:
  void Render(RenderContext& context) override;
};

}  // namespace engine
