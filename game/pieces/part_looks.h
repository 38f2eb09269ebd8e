#pragma once

#include "engine/core/math.h"
#include "engine/render/bitmap.h"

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

/// The look `bake(pixels)` at `pixels` a unit and its shadow, baked once under `key`.
PartLook BakedPartLook(const std::string& key, engine::Bitmap (*bake)(int), int pixels);

}  // namespace game
