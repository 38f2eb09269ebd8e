#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The economy and experiment values that can be changed without a new build. The shipped
/// record is content/remote_config.json; a fetched record replaces it for the run (its JSON keys
/// are the field names).
struct RemoteConfig {
  /// A level id with its play order.
  struct LevelConfig {
    int ID = 0;
    int Order = 0;
  };

  /// The most a level may pay: booster prices are up to 25 times the level reward.
  static constexpr int kMaxLevelRewardPrice = 10000;

  /// Last level index before looping, and the index play loops back to. Play follows the
  /// shipped record's bounds, which fit the catalogue; a fetched record's are kept but not used.
  int MaxLevel = 10;
  int LoopStartLevel = 10;
  int LevelRewardPrice = 50;  ///< coins paid for a won level; booster prices are multiples of it
  /// Reserved multipliers of the level reward and of each booster; nothing reads them.
  int LevelRewardMultiplier = 0;
  int HammerMultiplier = 0;
  int RainbowMultiplier = 0;
  int BombMultiplier = 0;
  int PlaneMultiplier = 0;
  /// Play order by catalogue position (the ids are not matched).
  std::vector<LevelConfig> Levels;
  /// The experiment cohort of the level set: 0 "Baseline", 1 "NewLevels"; other values name none.
  int LevelIndex = 0;
};

/// Reads the shipped record for a catalogue of `levelCount` levels. Every key is optional: an
/// absent "MaxLevel" is the last level, an absent "LoopStartLevel" is "MaxLevel". Bounds past the
/// last level, or a loop start after "MaxLevel", are refused, since play would reach a level
/// that does not exist. On failure `error` is one line naming the file and field.
bool ParseRemoteConfig(std::string_view text, std::string_view fileName, int levelCount,
                       RemoteConfig& out, std::string& error);
bool LoadRemoteConfig(const std::filesystem::path& file, int levelCount, RemoteConfig& out,
                      std::string& error);

/// Reads a fetched record, named `source` in the error, over `record`: keys it leaves out keep
/// the values of `record`. Its loop bounds are any whole numbers, since play does not use them.
/// On failure `record` is kept and `error` is one line naming the source and field.
bool ParseFetchedRemoteConfig(std::string_view text, std::string_view source, RemoteConfig& record,
                              std::string& error);

}  // namespace game
