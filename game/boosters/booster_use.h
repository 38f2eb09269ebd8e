#pragma once

#include <string_view>

namespace game {

/// Reports a booster used in a level: its analytics name ("Rainbow", "Bomb", "Plane"), the level
/// number (from 1) and the level's uses of it so far, as one line of the engine log.
void LogBoosterUse(std::string_view booster, int levelNumber, int uses);

}  // namespace game
