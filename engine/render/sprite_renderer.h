#pragma once

#include "engine/core/math.h"
#include "engine/render/renderer.h"

#include <memory>

namespace engine {

class Sprite;
struct WorldFrame;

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
  /// A soft shadow drawn just before the sprite, in its own colours (times `color`'s alpha, so
  /// it fades with the sprite): placed like the sprite, its pivot on the position, then moved by
  /// `shadowOffset` world units (the light does not turn with the object). A shadow sprite baked
  /// larger than the sprite reaches past its edges. Nothing without one.
  std::shared_ptr<Sprite> shadow;
  Vector2 shadowOffset;

  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<Sprite> sprite_) : sprite(std::move(sprite_)) {}

  /// The world box of the rotated, scaled quad and its shadow's; a zero-size box at the position
  /// without a sprite.
  Bounds bounds() const override;
  bool DrawsWithinBounds() const override { return true; }
  /// The sprite, shadow, colour, flips and shadow offset.
  std::uint64_t LookKey() const override;

 protected:
  void Render(RenderContext& context) override;

 private:
  WorldFrame ShadowFrame(WorldFrame frame) const;
};

}  // namespace engine
