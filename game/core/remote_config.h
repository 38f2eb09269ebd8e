#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The economy and progression values that can be changed without a new build. The shipped
/// record is content/remote_config.json; a fetched record replaces it.
struct RemoteConfig {
  /// A level id with its play order.
  struct LevelConfig {
    int ID = 0;
    int Order = 0;
  };

  int MaxLevel = 10;          ///< last level index before looping
  int LoopStartLevel = 10;    ///< level index the play loops back to
  int LevelRewardPrice = 50;  ///< coins paid for a won level; booster prices are multiples of it
  /// Play order by catalogue position (the ids are not matched).
  std::vector<LevelConfig> Levels;
};

/// Reads the shipped record for a catalogue of `levelCount` levels. Every key is optional: an
/// absent "MaxLevel" is the last level, an absent "LoopStartLevel" is "MaxLevel". Bounds past the
/// last level, or a loop start after "MaxLevel", are refused, since play would reach a level
/// that does not exist. On failure `error` is one line naming the file and field.
bool ParseRemoteConfig(std::string_view text, std::string_view fileName, int levelCount,
                       RemoteConfig& out, std::string& error);
bool LoadRemoteConfig(const std::filesystem::path& file, int levelCount, RemoteConfig& out,
                      std::string& error);

}  // namespace game
