#include "game/core/global_variables.h"

#include <algorithm>

namespace game {

std::unordered_map<ColorType, engine::Color>& GlobalVariables::Table() {
  static std::unordered_map<ColorType, engine::Color> table;
  return table;
}

void GlobalVariables::Build(const Theme& theme) {
  auto& table = Table();
  table.clear();
  const std::size_t count = std::min<std::size_t>(theme.circleColor.size(), 9);
  for (std::size_t c = 0; c < count; ++c) table[static_cast<ColorType>(c)] = theme.circleColor[c];
}

const std::unordered_map<ColorType, engine::Color>& GlobalVariables::ObjectColor() {
  return Table();
}

}  // namespace game
