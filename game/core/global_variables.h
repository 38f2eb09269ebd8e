#pragma once

#include "engine/core/math.h"
#include "game/core/theme.h"
#include "game/core/vocabulary.h"

#include <memory>
#include <unordered_map>

namespace engine {
class Sprite;
}

namespace game {

/// The shared colour lookups, built from the authored theme.
class GlobalVariables {
 public:
  /// Builds the tables from `theme.circleColor` (nine colours, index = ColorType value). Call
  /// once the content is loaded, before the first lookup; a later call (new content) replaces
  /// the tables. A theme with fewer colours fills only the entries it has.
  static void Build(const Theme& theme);

  /// ColorType → colour, every colour and None (entry 0) included; empty before Build. Read by
  /// the aim line.
  static const std::unordered_map<ColorType, engine::Color>& ObjectColor();

  /// ColorType → picture of a colour goal's icon; empty until the scene builder sets it. Read by
  /// the goal icons at set-up.
  static const std::unordered_map<ColorType, std::shared_ptr<engine::Sprite>>& GoalImages();
  /// Replaces the goal picture table; the scene builder calls it before the first level start.
  static void SetGoalImages(std::unordered_map<ColorType, std::shared_ptr<engine::Sprite>> images);

 private:
  static std::unordered_map<ColorType, engine::Color>& Table();
  static std::unordered_map<ColorType, std::shared_ptr<engine::Sprite>>& GoalImageTable();
};

}  // namespace game
