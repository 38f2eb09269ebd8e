#pragma once

#include "engine/platform/simulated_ad_network.h"
#include "engine/time/clock.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// The program's command line.
struct Options {
  bool headless = false;
  bool help = false;
  bool checkContent = false;  ///< check every content file and exit
  std::optional<int> frames;
  std::optional<double> seconds;
  /// The level to play, 1-based (checked against the content once it is loaded).
  std::optional<int> level;
  /// The folder of the saved state (--data-dir; for the window the program fills in the XDG
  /// folder it resolves), which also holds the analytics file.
  std::optional<std::filesystem::path> dataDir;
  /// When another copy of the game holds the data folder, play on a fresh temporary state
  /// instead of exiting (--if-locked temp).
  bool tempIfLocked = false;
  std::optional<std::filesystem::path> screenshot;  ///< write a PNG of the last frame, then exit
  std::optional<std::filesystem::path> script;      ///< timed touches to replay instead of a player
  std::uint64_t seed = 1;
  bool autoplay = false;      ///< a bot plays the level (headless)
  bool boosters = false;      ///< the bot uses the boosters it has (headless, autoplay)
  bool report = false;        ///< print the level's report as one JSON object (headless)
  bool session = false;       ///< play level after level through the screens (headless, autoplay)
  std::optional<int> levels;  ///< levels a session plays (each day, with --days)
  std::optional<int> days;    ///< days a session plays, the app started afresh each day
  std::optional<int> continues;  ///< continue offers a session takes with coins
  std::optional<int> rewarded;   ///< continue offers a session takes by watching a video
  /// How the desktop ad network answers loads.
  engine::SimulatedAdSettings ads;
  bool offline = false;  ///< the reachability test finds no internet
  /// Where the boot fetches the remote configuration: a JSON file or an http(s) address.
  std::optional<std::string> remoteConfig;
  std::optional<std::filesystem::path> screenshots;  ///< a session's folder of screen pictures
  /// The local date and time the game starts at; headless runs start at a fixed one, the window
  /// at the system's, when unset.
  std::optional<engine::DateTime> clock;
  std::optional<std::string> analytics;  ///< the collector's http(s) URL the events also go to
};

/// Parses argv; on a bad argument returns false with one line in `error` naming the option.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);

/// The usage text printed by --help.
const char* Usage();

}  // namespace app
