#include "game/pieces/editor_sprite_container.h"

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_maker.h"

namespace game {

namespace {

using Sprites = EditorSpriteContainer::Sprites;

Sprites BakeAll(const std::vector<engine::Color>& colors, int pixels, const engine::Bitmap& white) {
  Sprites sprites;
  for (const engine::Color& color : colors) {
    auto bitmap = std::make_shared<engine::Bitmap>(engine::Tinted(white, color));
    sprites.push_back(engine::Sprite::Create(bitmap, static_cast<float>(pixels)));
  }
  return sprites;
}

const std::shared_ptr<engine::Sprite> At(const Sprites& sprites, ColorType colorType) {
  const auto index = static_cast<size_t>(colorType);
  return index < sprites.size() ? sprites[index] : nullptr;
}

}  // namespace

void EditorSpriteContainer::Bake(const std::vector<engine::Color>& colors, int pixels,
                                 float innerRatio) {
  using engine::SpriteMaker;
  using engine::SpriteShape;
  DefaultCircleSprites =
      BakeAll(colors, pixels, SpriteMaker::Ring(pixels, innerRatio, SpriteShape::Circle));
  DefaultSquareSprites =
      BakeAll(colors, pixels, SpriteMaker::Ring(pixels, innerRatio, SpriteShape::Square));
  DefaultTriangleSprites =
      BakeAll(colors, pixels, SpriteMaker::Ring(pixels, innerRatio, SpriteShape::Triangle));
  // A layer that carries plates is drawn a little darker, so that the plates read as wood on it.
  std::vector<engine::Color> woodColors;
  for (const engine::Color& c : colors)
    woodColors.push_back({c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a});
  WoodCircleSprites =
      BakeAll(woodColors, pixels, SpriteMaker::Ring(pixels, innerRatio, SpriteShape::Circle));
  WoodSquareSprites =
      BakeAll(woodColors, pixels, SpriteMaker::Ring(pixels, innerRatio, SpriteShape::Square));
  WoodTriangleSprites =
      BakeAll(woodColors, pixels, SpriteMaker::Ring(pixels, innerRatio, SpriteShape::Triangle));
  const engine::Bitmap plate = SpriteMaker::Plate(pixels, pixels / 3);
  const std::vector<engine::Color> plain(colors.size(), engine::Color::White());
  CircleWoodPartSprites = BakeAll(plain, pixels, plate);
  SquareWoodPartSprites = BakeAll(plain, pixels, plate);
  TriangleBigWoodPartSprites = BakeAll(plain, pixels, plate);
  TriangleSmallWoodPartSprites = BakeAll(plain, pixels, SpriteMaker::Plate(pixels / 2, pixels / 6));
}

std::shared_ptr<engine::Sprite> EditorSpriteContainer::GetDefaultSprite(ColorType colorType,
                                                                        ObjectShape shape) const {
  switch (shape) {
    case ObjectShape::Circle:
      return At(DefaultCircleSprites, colorType);
    case ObjectShape::Square:
      return At(DefaultSquareSprites, colorType);
    case ObjectShape::Triangle:
      return At(DefaultTriangleSprites, colorType);
    default:
      return nullptr;
  }
}

std::shared_ptr<engine::Sprite> EditorSpriteContainer::GetWoodSprite(ColorType colorType,
                                                                     ObjectShape shape) const {
  switch (shape) {
    case ObjectShape::Circle:
      return At(WoodCircleSprites, colorType);
    case ObjectShape::Square:
      return At(WoodSquareSprites, colorType);
    case ObjectShape::Triangle:
      return At(WoodTriangleSprites, colorType);
    default:
      return nullptr;
  }
}

std::shared_ptr<engine::Sprite> EditorSpriteContainer::GetWoodPartSprite(ColorType colorType,
                                                                         ObjectShape shape,
                                                                         int woodIndex) const {
  switch (shape) {
    case ObjectShape::Circle:
      return At(CircleWoodPartSprites, colorType);
    case ObjectShape::Square:
      return At(SquareWoodPartSprites, colorType);
    case ObjectShape::Triangle:
      return At(woodIndex == 0 ? TriangleSmallWoodPartSprites : TriangleBigWoodPartSprites,
                colorType);
    default:
      return nullptr;
  }
}

}  // namespace game
