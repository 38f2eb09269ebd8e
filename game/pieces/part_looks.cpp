/*
 * Shows part pictures at a chosen world size and obtains them, with matching shadows, from the
 * sprite library. The shadow is computed from the look's own pixels.
 */
#include "game/pieces/part_looks.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/art/piece_art.h"

namespace game {

engine::SpriteRenderer* AddPartSprite(engine::GameObject* parent, const std::string& name,
                                      std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size,
                                      std::shared_ptr<engine::Sprite> shadow) {
  engine::GameObject* child = engine::GameObject::Create(name, parent);
  auto* renderer = child->AddComponent<engine::SpriteRenderer>(sprite);
  if (sprite) {
    const engine::Vector2 unit = sprite->size();
    // Keeps a sprite without area from causing a division by zero; the child then keeps its scale.
    if (unit.x > 0 && unit.y > 0)
      child->transform().SetLocalScale({size.x / unit.x, size.y / unit.y, 1});
  }
  if (shadow) {
    renderer->shadow = std::move(shadow);
    renderer->shadowOffset = art::kShadowOffset;
  }
  return renderer;
}

PartLook PartLookOf(const std::string& key, engine::PixelSize size,
                    std::function<engine::Bitmap()> bake, int pixels) {
  const auto ppu = static_cast<float>(pixels);
  std::shared_ptr<engine::Sprite> look =
      engine::SpriteLibrary::Get(key, size, std::move(bake), ppu);
  // The lambda shares ownership of the look, so its bitmap is still there when the shadow is drawn
  // later. Both use the same pixels per unit, which keeps them at one scale.
  std::shared_ptr<engine::Sprite> shadow = engine::SpriteLibrary::Get(
      key + ".shadow", art::PartShadowSize(size, pixels),
      [look, pixels] { return art::PartShadow(look->image().bitmap(), pixels); }, ppu);
  return {std::move(look), std::move(shadow)};
}

// With 128 pixels the picture is 128 by 128 at 128 a unit, one world unit square.
PartLook BakedPartLook(const std::string& key, engine::Bitmap (*bake)(int), int pixels) {
  return PartLookOf(
      key, {pixels, pixels}, [bake, pixels] { return bake(pixels); }, pixels);
}

}  // namespace game
