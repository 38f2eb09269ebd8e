/*
 * Keeps two process-wide tables keyed by colour: colours copied from the theme and goal icons
 * handed over by a caller. Each lives in a function-local static, created on first use, and
 * readers get a const reference to it, so they see later replacements.
 */
#include "game/core/global_variables.h"

#include "engine/render/sprite.h"

#include <algorithm>
#include <utility>

namespace game {

std::unordered_map<ColorType, engine::Color>& GlobalVariables::Table() {
  static std::unordered_map<ColorType, engine::Color> table;
  return table;
}

void GlobalVariables::Build(const Theme& theme) {
  auto& table = Table();
  table.clear();
  // At most nine entries are taken; a theme of six fills keys 0 to 5 and leaves the others absent.
  const std::size_t count = std::min<std::size_t>(theme.circleColor.size(), 9);
  for (std::size_t c = 0; c < count; ++c) table[static_cast<ColorType>(c)] = theme.circleColor[c];
}

const std::unordered_map<ColorType, engine::Color>& GlobalVariables::ObjectColor() {
  return Table();
}

std::unordered_map<ColorType, std::shared_ptr<engine::Sprite>>& GlobalVariables::GoalImageTable() {
  static std::unordered_map<ColorType, std::shared_ptr<engine::Sprite>> table;
  return table;
}

const std::unordered_map<ColorType, std::shared_ptr<engine::Sprite>>&
GlobalVariables::GoalImages() {
  return GoalImageTable();
}

void GlobalVariables::SetGoalImages(
    std::unordered_map<ColorType, std::shared_ptr<engine::Sprite>> images) {
  GoalImageTable() = std::move(images);
}

}  // namespace game
