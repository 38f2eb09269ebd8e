/*
 * Finds the content folder and reads its files into a catalogue that changes as a whole or not at
 * all. Load fills local records in the order they depend on each other: pieces before levels,
 * levels before the remote configuration and the boosters, boosters before the daily wheels. A
 * failed file adds its line to the error list and reading goes on, so one run can report several
 * bad files. The members are replaced only at the end, when this run has added no error.
 */
#include "game/core/content_catalog.h"

#include "game/core/level_loader.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

// A set variable decides alone: if it names no folder the call fails rather than trying the
// compiled-in folder. An empty value counts as unset.
bool ContentCatalog::DefaultDir(fs::path& dir, std::string& error) {
  std::error_code ec;
  if (const char* env = std::getenv("RINGFALL_CONTENT_DIR"); env != nullptr && *env != '\0') {
    if (!fs::is_directory(env, ec)) {
      error = std::string("RINGFALL_CONTENT_DIR: ") + env + " is not a folder";
      return false;
    }
    dir = env;
    return true;
  }
#ifdef RINGFALL_SOURCE_DIR
  const fs::path compiled = fs::path(RINGFALL_SOURCE_DIR) / "content";
  if (!fs::is_directory(compiled, ec)) {
    error = "content folder " + compiled.generic_string() +
            " does not exist; set RINGFALL_CONTENT_DIR to the content folder";
    return false;
  }
  dir = compiled;
  return true;
#else
  error = "no content folder known: set RINGFALL_CONTENT_DIR to the content folder";
  return false;
#endif
}

bool ContentCatalog::Load(const fs::path& dir, std::vector<std::string>& errors) {
  // The caller's list may already hold lines, so success is judged by growth, not by emptiness.
  const std::size_t errorsBefore = errors.size();
  std::string error;

  PieceTemplates pieces;
  const bool piecesOk = LoadPieceTemplates(dir / "pieces.json", pieces, error);
  if (!piecesOk) errors.push_back(error);
  Theme theme;
  if (!LoadTheme(dir / "theme.json", theme, error)) errors.push_back(error);
  DifficultyParametersSO difficulty;
  if (!LoadDifficultyParameters(dir / "difficulty.json", difficulty, error))
    errors.push_back(error);

  const fs::path levelDir = dir / "levels";
  std::vector<std::string> names;
  std::error_code ec;
  if (fs::is_directory(levelDir, ec)) {
    for (const auto& entry : fs::directory_iterator(levelDir, ec)) {
      if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
        names.push_back(entry.path().filename().string());
    }
  }
  // Directory iteration has no set order. The sort compares characters, so "level_10.json" comes
  // before "level_2.json" unless the numbers are padded with zeros.
  std::sort(names.begin(), names.end());
  if (names.empty()) errors.push_back(levelDir.generic_string() + ": no level files (*.json)");

  std::vector<Level> levels;
  std::vector<std::string> levelNames;
  // Without the templates no level can be read, so one line stands in for a failure per level.
  if (!piecesOk && !names.empty()) {
    errors.push_back(levelDir.generic_string() +
                     ": levels not checked, since they build on pieces.json");
  } else {
    for (const std::string& name : names) {
      Level level;
      const fs::path file = levelDir / name;
      if (!LoadLevel(file, pieces, level, error)) {
        errors.push_back(error);
        continue;
      }
      // Equal orders would leave the catalogue order to the file names alone.
      for (std::size_t i = 0; i < levels.size(); ++i) {
        // Only levels already accepted are compared, and a clashing level is still added, so a
        // third level with the same Order gives two lines.
        if (levels[i].levelData.Order == level.levelData.Order) {
          errors.push_back(file.generic_string() +
                           ": levelData.Order: expected an Order no other " + "level has, got " +
                           std::to_string(level.levelData.Order) + " (as " + levelNames[i] + ")");
        }
      }
      // Both lists grow together, so an index means the same level in each.
      levels.push_back(std::move(level));
      levelNames.push_back(name);
    }
  }

  RemoteConfig remote;
  // The bounds count from 0: with 20 levels both start as 19, the last level.
  remote.MaxLevel = remote.LoopStartLevel = static_cast<int>(levels.size()) - 1;
  const fs::path remoteFile = dir / "remote_config.json";
  if (!levels.empty() && fs::exists(remoteFile, ec) &&
      !LoadRemoteConfig(remoteFile, static_cast<int>(levels.size()), remote, error)) {
    errors.push_back(error);
  }

  // Unlock levels are level numbers of the catalogue, so the boosters wait for the levels.
  std::vector<BoosterSettings> boosters;
  const fs::path boosterFile = dir / "boosters.json";
  const bool boostersFound = fs::exists(boosterFile, ec);
  // A missing boosters.json counts as checked with an empty list, so the wheels are still read. A
  // file that failed, or had no levels to be checked against, leaves this false and the wheels are
  // skipped.
  bool boostersChecked = !boostersFound;
  if (!levels.empty() && boostersFound) {
    boostersChecked =
        LoadBoosterSettings(boosterFile, static_cast<int>(levels.size()), boosters, error);
    if (!boostersChecked) errors.push_back(error);
  }

  // Booster rewards name boosters of boosters.json, so the wheels wait for them.
  std::vector<DailyWheel> wheels;
  const fs::path wheelFile = dir / "daily_spin.json";
  if (boostersChecked && fs::exists(wheelFile, ec) &&
      !LoadDailyWheels(wheelFile, boosters, wheels, error)) {
    errors.push_back(error);
  }

  AdSettings ads;
  const fs::path adFile = dir / "ads.json";
  if (fs::exists(adFile, ec) && !LoadAdSettings(adFile, ads, error)) errors.push_back(error);

  UrlSettings urls;
  const fs::path urlFile = dir / "settings.json";
  if (fs::exists(urlFile, ec) && !LoadUrlSettings(urlFile, urls, error)) errors.push_back(error);

  // Nothing below this line can fail on content, so the members never mix two folders.
  if (errors.size() != errorsBefore) return false;
  _pieces = std::move(pieces);
  _theme = std::move(theme);
  _difficulty = difficulty;
  _levels = std::move(levels);
  _levelFiles = std::move(levelNames);
  _remoteConfig = std::move(remote);
  _boosters = std::move(boosters);
  _dailyWheels = std::move(wheels);
  _ads = std::move(ads);
  _urls = std::move(urls);
  _loaded = true;
  return true;
}

}  // namespace game
