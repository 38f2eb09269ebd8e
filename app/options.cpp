#include "app/options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace app {

namespace {
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

const char* Usage() {
  return "usage: ringfall [--headless] [--level N] [--frames N] [--seconds S] [--seed S]\n"
         "                [--autoplay [--boosters]] [--report json] [--script FILE]\n"
         "                [--screenshot FILE]\n"
         "                [--session [--levels N] [--continues N] [--rewarded N]\n"
         "                [--screenshots DIR]] [--ads fill=F,fail=F,latency=S] [--offline]\n"
         "                [--remote-config FILE|URL] [--data-dir DIR] [--check-content]\n"
         "  --headless         run without a window, on a fresh saved state unless --data-dir\n"
         "  --level N          play level N (1 is the first); the saved progress moves there\n"
         "  --frames N         run N frames, then exit\n"
         "  --seconds S        run S seconds, then exit\n"
         "  --seed S           the seed of the game's random numbers (default 1)\n"
         "  --autoplay         (headless) a bot aims and drops every piece\n"
         "  --boosters         (with --autoplay) the bot also uses its boosters: the hammer on\n"
         "                     the highest piece when the pile nears the red line (one it has\n"
         "                     none of opens the booster shop, where it buys two when it can),\n"
         "                     the bomb ball on a crowded spot, the colour ball on the colour\n"
         "                     most tops share, the planes when the goals are far\n"
         "  --report json      (headless) play until the level is won or lost (or --seconds of\n"
         "                     game time pass), then print its report as one JSON object\n"
         "  --session          (headless, with --autoplay) play from a fresh install level after\n"
         "                     level through every screen, taking the buttons a player takes\n"
         "                     (a fail declines its offer); with --report json print each\n"
         "                     level's number, outcome and the screens shown in order\n"
         "  --levels N         the levels a session plays, a retried level counting again\n"
         "                     (default 3)\n"
         "  --continues N      the continue offers a session takes with coins (default 0); one\n"
         "                     it cannot pay for opens the shop, whose back button returns\n"
         "  --rewarded N       the continue offers a session takes by watching a video\n"
         "                     (default 0), before any taken with coins: the bot taps the\n"
         "                     video button, waits for the countdown and closes the video\n"
         "  --screenshots DIR  write a PNG of every screen of the session into DIR\n"
         "  --ads SETTINGS     how the desktop ad network answers loads: fill (the chance a\n"
         "                     load fills), fail (the chance it fails outright), both 0 to 1,\n"
         "                     and latency (real seconds a load, and the network's start,\n"
         "                     take); default fill=1,fail=0,latency=0.5\n"
         "  --offline          the internet is never reachable: a video asked for opens the\n"
         "                     no-connection notice\n"
         "  --remote-config FILE|URL\n"
         "                     while the loading bar shows, fetch the remote configuration\n"
         "                     (a JSON object: \"LevelConfig\", the record as JSON text, and\n"
         "                     \"MoveCountIndex\") from a file or an http(s) address; without\n"
         "                     it, or when the fetch fails or takes past the bar's 8 seconds,\n"
         "                     the shipped content/remote_config.json is used (not with\n"
         "                     --report or --session, which start in the game scene)\n"
         "  --script FILE      replay the timed touches of a JSON script\n"
         "  --screenshot FILE  draw the frames offscreen, write the last one as a PNG, exit\n"
         "  --data-dir DIR     keep the saved state in DIR instead of the XDG data folder\n"
         "  --check-content    check every content file (RINGFALL_CONTENT_DIR or the source\n"
         "                     tree's content/), print one line per problem, exit\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--check-content") {
      options.checkContent = true;
    } else if (arg == "--session") {
      options.session = true;
    } else if (arg == "--levels" || arg == "--continues" || arg == "--rewarded") {
      const bool levels = arg == "--levels";
      int n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < (levels ? 1 : 0)) {
        error = std::string(arg) + " expects a number of " +
                (levels ? "levels, 1" : "continues, 0") + " or more, not '" + std::string(v) + "'";
        return false;
      }
      (levels ? options.levels : arg == "--continues" ? options.continues : options.rewarded) = n;
    } else if (arg == "--ads") {
      std::string problem;
      if (!value(v)) return false;
      if (!engine::SimulatedAdSettings::Parse(v, options.ads, problem)) {
        error = "--ads: " + problem;
        return false;
      }
    } else if (arg == "--offline") {
      options.offline = true;
    } else if (arg == "--remote-config") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--remote-config expects a JSON file or an http(s) address";
        return false;
      }
      options.remoteConfig = std::string(v);
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--boosters") {
      options.boosters = true;
    } else if (arg == "--report") {
      if (!value(v)) return false;
      if (v != "json") {
        error = "--report expects the format 'json', not '" + std::string(v) + "'";
        return false;
      }
      options.report = true;
    } else if (arg == "--frames") {
      int n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 0) {
        error =
            "--frames expects a whole number of frames, 0 or more, not '" + std::string(v) + "'";
        return false;
      }
      options.frames = n;
    } else if (arg == "--level") {
      int n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 1) {
        error = "--level expects a level number, 1 or more, not '" + std::string(v) + "'";
        return false;
      }
      options.level = n;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, s) || !(s >= 0)) {
        error = "--seconds expects a number of seconds, 0 or more, not '" + std::string(v) + "'";
        return false;
      }
      options.seconds = s;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      if (!ParseNumber(v, options.seed)) {
        error = "--seed expects a whole number, 0 or more, not '" + std::string(v) + "'";
        return false;
      }
    } else if (arg == "--data-dir" || arg == "--screenshot" || arg == "--script" ||
               arg == "--screenshots") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = std::string(arg) + " expects a file or folder name";
        return false;
      }
      auto& target = arg == "--data-dir"      ? options.dataDir
                     : arg == "--screenshot"  ? options.screenshot
                     : arg == "--screenshots" ? options.screenshots
                                              : options.script;
      target = std::filesystem::path(v);
    } else {
      error = "unknown option '" + std::string(arg) + "' (see --help)";
      return false;
    }
  }
  if (!options.session) {
    for (const auto& [given, name] :
         {std::pair{options.levels.has_value(), "--levels"},
          std::pair{options.continues.has_value(), "--continues"},
          std::pair{options.rewarded.has_value(), "--rewarded"},
          std::pair{options.screenshots.has_value(), "--screenshots"}}) {
      if (!given) continue;
      error = std::string(name) + " belongs to a session: add --session";
      return false;
    }
  }
  if (options.boosters && !options.autoplay) {
    error = "--boosters are used by the bot: add --autoplay";
    return false;
  }
  if (options.session && !options.autoplay) {
    error = "--session is played by the bot: add --autoplay";
    return false;
  }
  if (options.remoteConfig && (options.report || options.session)) {
    error = "--remote-config is fetched by the boot, which --report and --session skip";
    return false;
  }
  if (options.session && (options.script || options.screenshot)) {
    error = "--session cannot be combined with --script or --screenshot";
    return false;
  }
  out = options;
  return true;
}

}  // namespace app
