/*
 * Draws a sprite, with an optional shadow beneath it, and computes the box around both. Drawing
 * and bounds build their quads from the same flipped frame and the same shadow frame, so the box
 * follows what is drawn.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/draw_key.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"

#include <algorithm>

namespace engine {

namespace {

// Flipping mirrors the quad about the pivot.
WorldFrame FlippedFrame(const Transform& transform, bool flipX, bool flipY) {
  WorldFrame frame = WorldFrame::Of(transform);
  if (flipX) frame.axisX = -frame.axisX;
  if (flipY) frame.axisY = -frame.axisY;
  return frame;
}

}  // namespace

Bounds SpriteRenderer::bounds() const {
  const Vector3 position = transform().position();
  if (!sprite) return Bounds(position, {});
  const WorldFrame frame = FlippedFrame(transform(), flipX, flipY);
  Vector2 corners[4];
  SpriteCorners(*sprite, frame, corners);
  Vector2 lo = corners[0], hi = corners[0];
  const auto hold = [&] {
    for (const Vector2& c : corners) {
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
  };
  // `hold` grows the box by whatever `corners` contains at the call, so it runs once for the
  // sprite and again after the array is refilled for the shadow.
  hold();
  if (shadow) {
    SpriteCorners(*shadow, ShadowFrame(frame), corners);
    hold();
  }
  return Bounds::FromMinMax({lo.x, lo.y, position.z}, {hi.x, hi.y, position.z});
}

std::uint64_t SpriteRenderer::LookKey() const {
  return DrawKey()
      .Add(sprite.get())
      .Add(shadow.get())
      .Add(color)
      .Add(flipX)
      .Add(flipY)
      .Add(shadowOffset)
      .value();
}

WorldFrame SpriteRenderer::ShadowFrame(WorldFrame frame) const {
  // Added to the origin after the flips, so mirroring the sprite does not mirror the offset.
  frame.origin += shadowOffset;
  return frame;
}

void SpriteRenderer::Render(RenderContext& context) {
  if (!sprite) return;
  const WorldFrame frame = FlippedFrame(transform(), flipX, flipY);
  // Only the alpha of `color` reaches the shadow: a red sprite at alpha 0.5 gets a white tint at
  // 0.5.
  if (shadow) context.AddSprite(*shadow, ShadowFrame(frame), Color::White().WithAlpha(color.a));
  context.AddSprite(*sprite, frame, color);
}

}  // namespace engine
