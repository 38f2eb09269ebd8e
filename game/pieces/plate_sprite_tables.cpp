#include "game/pieces/plate_sprite_tables.h"

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "game/art/prop_art.h"

#include <string>

namespace game {

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 48;

// 0 whole, 1 right, 2 left. The wood keeps its own colours; the key's colour only names the
// entry, so every colour of one wood type shares one image.
std::shared_ptr<engine::Sprite> Lookup(const ColorWoodTypeData& key, int kind) {
  if (key.ColorType == ColorType::None) return nullptr;
  const std::string name =
      "plate/" + std::to_string(static_cast<int>(key.WoodType)) + "/" + std::to_string(kind);
  return engine::SpriteLibrary::Get(name, {kWidth, kHeight}, [kind] {
    return kind == 0 ? art::Plate(kWidth, kHeight) : art::PlateHalf(kWidth, kHeight, kind == 2);
  });
}

}  // namespace

std::shared_ptr<engine::Sprite> PlateSpriteTables::WoodPartCompleteSprites(
    const ColorWoodTypeData& key) {
  return Lookup(key, 0);
}

std::shared_ptr<engine::Sprite> PlateSpriteTables::WoodPartRightSprites(
    const ColorWoodTypeData& key) {
  return Lookup(key, 1);
}

std::shared_ptr<engine::Sprite> PlateSpriteTables::WoodPartLeftSprites(
    const ColorWoodTypeData& key) {
  return Lookup(key, 2);
}

}  // namespace game
