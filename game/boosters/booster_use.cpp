/*
 * Writes one info line per call, such as "power-up used: Bomb, Level_7, use 2".
 */
#include "game/boosters/booster_use.h"

#include "engine/core/log.h"

#include <string>

namespace game {

void LogBoosterUse(std::string_view booster, int levelNumber, int uses) {
  engine::Log::Info("power-up used: " + std::string(booster) + ", Level_" +
                    std::to_string(levelNumber) + ", use " + std::to_string(uses));
}

}  // namespace game
