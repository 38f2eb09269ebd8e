/*
 * Builds the sprite lists for layers, plates and shadows and looks sprites up in them by shape and
 * colour. Bake first searches a program-wide store for a set made with the same colours, size and
 * ratio and takes over its sprites; failing that, BakeAnew makes new ones and Bake stores them.
 * Sprites get their pixels from callables, and those of one shape tint a single white picture. The
 * getters do no baking, so they return null while the lists are empty.
 */
#include "game/pieces/editor_sprite_container.h"

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "game/art/piece_art.h"
#include "game/art/prop_art.h"
#include "game/art/shape_art.h"

#include <array>
#include <functional>
#include <iterator>
#include <string>

namespace game {

namespace {

using Sprites = EditorSpriteContainer::Sprites;

/// One picture that the sprites of a list tint, drawn when the first of them is.
using White = std::shared_ptr<engine::SpriteImage>;

White WhiteOf(engine::PixelSize size, std::function<engine::Bitmap()> bake, std::string name) {
  return std::make_shared<engine::SpriteImage>(size, std::move(bake), std::move(name));
}

// Keeps the order of `colors`, so a sprite's index stays its ColorType value. `pixels` also sets
// the scale: at 128 a picture 128 pixels wide is one world unit across. The callable holds `white`
// by value, which keeps the shared picture alive until it is tinted.
Sprites BakeAll(const std::vector<engine::Color>& colors, int pixels, const White& white) {
  Sprites sprites;
  for (const engine::Color& color : colors) {
    sprites.push_back(engine::Sprite::Create(
        {white->width(), white->height()},
        [white, color] { return engine::Tinted(white->bitmap(), color); },
        static_cast<float>(pixels), {0.5f, 0.5f}, white->name()));
  }
  return sprites;
}

const std::shared_ptr<engine::Sprite> At(const Sprites& sprites, ColorType colorType) {
  // A negative value would become a huge index here and fail the same bound check, giving null.
  const auto index = static_cast<size_t>(colorType);
  return index < sprites.size() ? sprites[index] : nullptr;
}

// Bake copies lists to and from the store by their position in this table. A list missing here
// would stay unfilled in a container served from the store.
constexpr Sprites EditorSpriteContainer::*kLists[] = {
    &EditorSpriteContainer::DefaultCircleSprites,
    &EditorSpriteContainer::WoodCircleSprites,
    &EditorSpriteContainer::CircleWoodPartSprites,
    &EditorSpriteContainer::DefaultSquareSprites,
    &EditorSpriteContainer::WoodSquareSprites,
    &EditorSpriteContainer::SquareWoodPartSprites,
    &EditorSpriteContainer::DefaultTriangleSprites,
    &EditorSpriteContainer::WoodTriangleSprites,
    &EditorSpriteContainer::TriangleBigWoodPartSprites,
    &EditorSpriteContainer::TriangleSmallWoodPartSprites,
    &EditorSpriteContainer::ShadowSprites,
};

/// Every list of one bake, kept for the program's life: each load of a level scene asks for
/// the same sprites again.
struct BakedSet {
  std::vector<engine::Color> colors;
  int pixels;
  float innerRatio;
  std::array<Sprites, std::size(kLists)> lists;
};

std::vector<BakedSet>& Baked() {
  static std::vector<BakedSet> baked;
  return baked;
}

}  // namespace

void EditorSpriteContainer::Bake(const std::vector<engine::Color>& colors, int pixels,
                                 float innerRatio) {
  for (const BakedSet& set : Baked()) {
    // The ratio is compared exactly, and rings (0.6) and filled shapes (0) of the same colours and
    // size make separate sets.
    if (set.colors != colors || set.pixels != pixels || set.innerRatio != innerRatio) continue;
    for (std::size_t i = 0; i < std::size(kLists); ++i) this->*kLists[i] = set.lists[i];
    return;
  }
  BakeAnew(colors, pixels, innerRatio);
  BakedSet set{colors, pixels, innerRatio, {}};
  for (std::size_t i = 0; i < std::size(kLists); ++i) set.lists[i] = this->*kLists[i];
  Baked().push_back(std::move(set));
}

void EditorSpriteContainer::BakeAnew(const std::vector<engine::Color>& colors, int pixels,
                                     float innerRatio) {
  using art::SpriteShape;
  const engine::PixelSize size{pixels, pixels};
  const auto look = [&](SpriteShape shape, const char* name) {
    // The drawing lambda copies the size, ratio and shape, since it may run after this function
    // and its locals are gone.
    return WhiteOf(
        size,
        [=] {
          return innerRatio > 0 ? art::LayerRing(pixels, innerRatio, shape)
                                : art::CoreShape(pixels, shape);
        },
        std::string("piece.") + name);
  };
  const White circle = look(SpriteShape::Circle, "circle"),
              square = look(SpriteShape::Square, "square"),
              triangle = look(SpriteShape::Triangle, "triangle");
  DefaultCircleSprites = BakeAll(colors, pixels, circle);
  DefaultSquareSprites = BakeAll(colors, pixels, square);
  DefaultTriangleSprites = BakeAll(colors, pixels, triangle);
  // A layer that carries plates is drawn a little darker, so that the plates read as wood on it.
  std::vector<engine::Color> woodColors;
  // For example (1, 0.5, 0) becomes (0.8, 0.4, 0); alpha stays, and the same white pictures serve
  // both tints.
  for (const engine::Color& c : colors)
    woodColors.push_back({c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a});
  WoodCircleSprites = BakeAll(woodColors, pixels, circle);
  WoodSquareSprites = BakeAll(woodColors, pixels, square);
  WoodTriangleSprites = BakeAll(woodColors, pixels, triangle);
  // The null takes the place of ObjectShape None; circle, square and triangle then have to follow
  // in the order of the enum's values, as GetShadowSprite indexes by them.
  ShadowSprites = {nullptr};
  for (const White& shape : {circle, square, triangle}) {
    ShadowSprites.push_back(engine::Sprite::Create(
        art::PartShadowSize(size, pixels),
        [shape, pixels] { return art::PartShadow(shape->bitmap(), pixels); },
        static_cast<float>(pixels), {0.5f, 0.5f}, shape->name() + ".shadow"));
  }
  // Integer division: 128 pixels give a plate of 128 by 42, and the small one further down 64 by
  // 21.
  const White plate = WhiteOf(
      {pixels, pixels / 3}, [pixels] { return art::Plate(pixels, pixels / 3); }, "piece.plate");
  // Plates look the same for every colour, but the lists stay as long as `colors` so that At can
  // index them by ColorType.
  const std::vector<engine::Color> plain(colors.size(), engine::Color::White());
  CircleWoodPartSprites = BakeAll(plain, pixels, plate);
  SquareWoodPartSprites = BakeAll(plain, pixels, plate);
  TriangleBigWoodPartSprites = BakeAll(plain, pixels, plate);
  TriangleSmallWoodPartSprites =
      BakeAll(plain, pixels,
              WhiteOf(
                  {pixels / 2, pixels / 6}, [pixels] { return art::Plate(pixels / 2, pixels / 6); },
                  "piece.plate.small"));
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

std::shared_ptr<engine::Sprite> EditorSpriteContainer::GetShadowSprite(ObjectShape shape) const {
  const auto index = static_cast<std::size_t>(shape);
  return index < ShadowSprites.size() ? ShadowSprites[index] : nullptr;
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

// Circles and squares have one plate list, so woodIndex matters for triangles alone. The colour
// makes no difference to the look, but a value past the list still gives null.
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
