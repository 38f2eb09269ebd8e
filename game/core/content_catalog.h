#pragma once

#include "game/core/ad_settings.h"
#include "game/core/booster_settings.h"
#include "game/core/daily_wheels.h"
#include "game/core/difficulty_parameters_so.h"
#include "game/core/level.h"
#include "game/core/piece_templates.h"
#include "game/core/remote_config.h"
#include "game/core/theme.h"
#include "game/core/url_settings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

/// Everything authored under one content folder: pieces.json, theme.json, difficulty.json,
/// levels/*.json and, when present, remote_config.json (else its record has the catalogue's
/// loop bounds), boosters.json (else the levels have no boosters), daily_spin.json (else there is
/// no daily spin), ads.json (else the ads have the default pacing and no ad unit ids) and
/// settings.json (else no web address is configured: the reachability test finds no connection
/// and there is no privacy page to open).
class ContentCatalog {
 public:
  /// The content folder: $RINGFALL_CONTENT_DIR when set, else the source tree's content folder
  /// compiled into the program. False with one line in `error` when neither names a folder.
  static bool DefaultDir(std::filesystem::path& dir, std::string& error);

  /// Loads and checks every file of `dir`; levels come in file-name order. Every file is tried,
  /// so `errors` gets one line per bad file (and per clash between levels). On any error returns
  /// false and keeps what the catalogue held before.
  bool Load(const std::filesystem::path& dir, std::vector<std::string>& errors);

  bool loaded() const { return _loaded; }
  const PieceTemplates& pieces() const { return _pieces; }
  const Theme& theme() const { return _theme; }
  const DifficultyParametersSO& difficulty() const { return _difficulty; }
  /// The levels in authored (file-name) order.
  const std::vector<Level>& levels() const { return _levels; }
  /// The shipped remote configuration, its loop bounds within the levels.
  const RemoteConfig& remoteConfig() const { return _remoteConfig; }
  /// Every booster's settings in the booster bar's order; empty without boosters.json.
  const std::vector<BoosterSettings>& boosters() const { return _boosters; }
  /// The cycle of daily wheels; empty without daily_spin.json.
  const std::vector<DailyWheel>& dailyWheels() const { return _dailyWheels; }
  /// The ads' pacing and ids.
  const AdSettings& ads() const { return _ads; }
  /// The reachability test's address and the privacy-policy page.
  const UrlSettings& urls() const { return _urls; }
  /// The levels' file names ("level_01.json"), in the same order.
  const std::vector<std::string>& levelFiles() const { return _levelFiles; }

 private:
  bool _loaded = false;
  PieceTemplates _pieces;
  Theme _theme;
  DifficultyParametersSO _difficulty;
  std::vector<Level> _levels;
  std::vector<std::string> _levelFiles;
  RemoteConfig _remoteConfig;
  std::vector<BoosterSettings> _boosters;
  std::vector<DailyWheel> _dailyWheels;
  AdSettings _ads;
  UrlSettings _urls;
};

}  // namespace game
