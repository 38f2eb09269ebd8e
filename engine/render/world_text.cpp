/*
 * Turns a string into a sprite and draws it as a quad. Bounds and drawing both go through
 * `sprite()`, which bakes lazily and keeps the result until the text or style differs, so
 * whichever asks first after a change pays for the new bitmap. The tint is not part of the
 * compared style and changes without a bake.
 */
#include "engine/render/world_text.h"

#include "engine/render/bitmap.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"

#include <algorithm>

namespace engine {

WorldText::Style WorldText::CurrentStyle() const {
  return {text, fontSize, characterSize, alignment, bold, outline, outlineColor};
}

std::shared_ptr<Sprite> WorldText::sprite() const {
  Style style = CurrentStyle();
  if (_baked && style == _bakedStyle) return _sprite;
  // Set before the outcome is known, so a null result is cached too and is not tried again until
  // the style changes.
  _baked = true;
  _sprite.reset();
  if (!text.empty() && fontSize > 0) {
    std::shared_ptr<const Bitmap> bitmap =
        Font::Render(text, fontSize, bold ? FontWeight::Bold : FontWeight::Regular, outline,
                     outlineColor, alignment);
    if (bitmap && !bitmap->Empty()) {
      const float pivotX = alignment == TextAlignment::Left    ? 0.0f
                           : alignment == TextAlignment::Right ? 1.0f
                                                               : 0.5f;
      // Pixels per unit is the inverse of the character size: 0.01 gives 100. The floor keeps a
      // zero or negative size from dividing by zero or turning the scale negative.
      _sprite = Sprite::Create(std::move(bitmap), 1.0f / std::max(characterSize, 1e-6f),
                               {pivotX, 0.5f}, "text");
    }
  }
  _bakedStyle = std::move(style);
  return _sprite;
}

Bounds WorldText::bounds() const {
  const Vector3 position = transform().position();
  const std::shared_ptr<Sprite> s = sprite();
  if (!s) return Bounds(position, {});
  Vector2 corners[4];
  SpriteCorners(*s, WorldFrame::Of(transform()), corners);
  Bounds box(Vector3{corners[0].x, corners[0].y, position.z}, {});
  for (const Vector2& c : corners) box.Encapsulate(Vector3{c.x, c.y, position.z});
  return box;
}

void WorldText::Render(RenderContext& context) {
  if (const std::shared_ptr<Sprite> s = sprite()) {
    context.AddSprite(*s, WorldFrame::Of(transform()), color);
  }
}

}  // namespace engine
