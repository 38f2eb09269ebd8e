#pragma once

#include "game/core/level.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace game {

/// The plate looks per colour and wood type: whole plate, right half, left half. Baked once on
/// first use. Main thread only.
class PlateSpriteTables {
 public:
  static std::shared_ptr<engine::Sprite> WoodPartCompleteSprites(const ColorWoodTypeData& key);
  static std::shared_ptr<engine::Sprite> WoodPartRightSprites(const ColorWoodTypeData& key);
  static std::shared_ptr<engine::Sprite> WoodPartLeftSprites(const ColorWoodTypeData& key);
};

}  // namespace game
