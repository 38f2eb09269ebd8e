#pragma once

#include "game/boosters/power_up_type.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A booster's authored settings: what its button component carries besides its pictures.
struct BoosterSettings {
  ::game::PowerUpType PowerUpType = ::game::PowerUpType::Hammer;
  int Level = 1;  ///< the first level number (from 1) the booster can be used at
  int Count = 0;  ///< the stock given the first time the game runs
  std::string UnlockedTitle;
  std::string UnlockedInfo;
  /// Saved key whose presence records that the booster has been introduced.
  std::string PanelHasKeyName;
  /// Saved key of the booster's count.
  std::string CountHasKeyName;
};

/// Reads content/boosters.json for a catalogue of `levelCount` levels: one record of every
/// booster, in the order of the booster bar. Refused: a booster missing or given twice, an
/// unlock level outside the catalogue, a negative count, an empty text, and a saved key name
/// used twice (by two boosters, or as both keys of one), since two records would then share a
/// saved value. On failure `error` is one line naming the file and field, and `out` is kept.
bool ParseBoosterSettings(std::string_view text, std::string_view fileName, int levelCount,
                          std::vector<BoosterSettings>& out, std::string& error);
bool LoadBoosterSettings(const std::filesystem::path& file, int levelCount,
                         std::vector<BoosterSettings>& out, std::string& error);

/// The settings of `type` in `boosters`, or nullptr.
const BoosterSettings* FindBooster(const std::vector<BoosterSettings>& boosters, PowerUpType type);

}  // namespace game
