#pragma once

#include "engine/core/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_backend.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// A new child `name` of `parent` that shows `sprite` at `size` world units (before the part's
/// own scale), over `shadow` when there is one: how every part template shows its look.
engine::SpriteRenderer* AddPartSprite(engine::GameObject* parent, const std::string& name,
                                      std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size,
                                      std::shared_ptr<engine::Sprite> shadow = nullptr);

/// A part's look in its own colours, and its shadow.
struct PartLook {
  std::shared_ptr<engine::Sprite> look, shadow;
};

/// A part's look, a picture of `size` that `bake` draws at `pixels` a unit, and its shadow,
/// made once under `key` (the shadow under `key` + ".shadow"); each is drawn when its pixels are
/// first wanted.
PartLook PartLookOf(const std::string& key, engine::PixelSize size,
                    std::function<engine::Bitmap()> bake, int pixels);
/// The look `bake(pixels)`, `pixels` square at `pixels` a unit, and its shadow (PartLookOf).
PartLook BakedPartLook(const std::string& key, engine::Bitmap (*bake)(int), int pixels);

}  // namespace game
