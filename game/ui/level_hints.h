#pragma once

#include "game/core/level.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace game {

/// The elements of the game that a one-line hint introduces when they first come into play.
enum class LevelHint {
  Egg,
  Triangle,
  Candy,
  WoodenPlate,
  RainbowGoal,
  Rock,
  Ice,
  Box,
  Chain,
  MovingObstacle,
};

/// Every hint, in the order a level that brings several shows them.
inline constexpr std::array<LevelHint, 10> kLevelHints = {
    LevelHint::Egg,         LevelHint::Triangle,      LevelHint::Candy, LevelHint::WoodenPlate,
    LevelHint::RainbowGoal, LevelHint::Rock,          LevelHint::Ice,   LevelHint::Box,
    LevelHint::Chain,       LevelHint::MovingObstacle};

/// The saved key (int, 1 once the hint has shown) that keeps a hint to one showing per install.
std::string_view LevelHintKey(LevelHint hint);
/// The hint's line, as the player reads it.
std::string_view LevelHintText(LevelHint hint);

/// Whether anything of `level` brings the element into play: its piece templates, its first
/// piece, its pre-placed pieces or (eggs, candy and the rainbow goal) its goals; rocks, ice,
/// boxes, chains and circling or swinging obstacles by its layout. Triangles count as outer
/// shapes and as small shapes inside a piece.
bool LevelHas(const Level& level, LevelHint hint);

/// The hints that level `levelIndex` of `levelsInPlayOrder` introduces: those of the elements
/// that no level before it has. Empty for an index outside the list.
std::vector<LevelHint> HintsIntroducedBy(std::span<const Level> levelsInPlayOrder, int levelIndex);

}  // namespace game
