/*
 * Turns the command line into one checked set of options, or into a single line saying what is
 * wrong. A first pass walks the arguments left to right, filling a local copy and stopping at the
 * first bad value or unknown name. A second pass then refuses options that lack a partner or
 * exclude one another, so their order on the command line does not matter. The caller's options
 * are written only when both passes succeed. Values are judged by form and range here; whether a
 * level is in the catalogue or a script can be read is found out later, by the code that uses it.
 */
#include "app/options.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

namespace app {

namespace {

/// An http:// or https:// URL with something after the scheme (the scheme in any case).
bool IsHttpUrl(std::string_view text) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (text.size() <= scheme.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      // The cast matters: `std::tolower` is undefined for a negative value, which a non-ASCII byte
      // would be where char is signed.
      same = same && std::tolower(static_cast<unsigned char>(text[i])) == scheme[i];
    }
    // Only the scheme has been compared; the host, port and path after it are not looked at.
    if (same) return true;
  }
  return false;
}

// The longest run: eleven days and more of game time, whose frames still count in an int.
constexpr double kMaxSeconds = 1e6;
constexpr int kMaxFrames = 60'000'000;  // as many seconds at 60 frames a second
// A bound on the number's form only. ApplyLevelOption compares it with the loaded catalogue, so
// with 50 levels --level 60 passes here and is refused there.
constexpr int kMaxLevel = 9999;
// A session's levels or days and the offers it takes: far more than the default hour of a
// session plays.
constexpr int kMaxSessionLevels = 10000;
// Applies to --continues and --rewarded separately, not to their sum.
constexpr int kMaxOffers = 10000;

/// Reads the whole of `text` as a number from `min` to `max` (so never nan or inf).
template <class T>
bool ParseNumber(std::string_view text, T min, T max, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  T value{};
  // `from_chars` takes no leading space or plus sign and ignores the locale. For an int it reads
  // "12x" or "3.5" up to the first character that does not fit, which the `ptr != end` test then
  // refuses.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Written as "not within the range" because nan compares false both ways: `value < min || value
  // > max` would let it through. A number too big for T arrives as an error in `ec`.
  if (ec != std::errc() || ptr != end || !(value >= min && value <= max)) return false;
  // Reached only on success, so a refused text leaves `out` as it was.
  out = value;
  return true;
}

}  // namespace

// One string literal, printed as it stands by main, so it ends in its own newline. The defaults it
// quotes are plain text: changing kDefaultSessionLevels (3) in the headless mode, for example,
// means changing the --levels entry here too.
const char* Usage() {
  return "usage: ringfall [--headless] [--level N] [--frames N] [--seconds S] [--seed S]\n"
         "                [--autoplay [--boosters]] [--report json] [--script FILE]\n"
         "                [--screenshot FILE]\n"
         "                [--session [--levels N] [--days N] [--continues N] [--rewarded N]\n"
         "                [--screenshots DIR]] [--ads fill=F,fail=F,latency=S] [--offline]\n"
         "                [--remote-config FILE|URL] [--clock \"yyyy-MM-dd HH:mm:ss\"]\n"
         "                [--analytics URL] [--data-dir DIR] [--if-locked temp]\n"
         "                [--check-content]\n"
         "  --headless         run without a window, on a fresh saved state unless --data-dir;\n"
         "                     --autoplay, --report, --session and --script need it (or\n"
         "                     --screenshot)\n"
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
         "  --session          (headless, with --autoplay) play from a fresh install (or the\n"
         "                     saved state of --data-dir) level after level through every\n"
         "                     screen, taking the buttons a player takes (a fail declines its\n"
         "                     offer); with --report json print each level's number, outcome\n"
         "                     and the screens shown in order\n"
         "  --levels N         the levels a session plays, a retried level counting again\n"
         "                     (default 3); with --days, each day\n"
         "  --days N           play the session over N days (default 1): each day the app\n"
         "                     starts afresh on the next local date, the bot takes the day's\n"
         "                     free spin of the daily wheel, then plays; the report lists each\n"
         "                     day's spins and rewards\n"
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
         "  --script FILE      (headless) replay the timed touches of a JSON script\n"
         "  --screenshot FILE  draw the frames offscreen, write the last one as a PNG, exit\n"
         "  --clock TIME       the local date and time the game starts at, \"yyyy-MM-dd "
         "HH:mm:ss\"\n"
         "                     (the window's clock runs on from it; headless runs start at\n"
         "                     2026-01-01 12:00:00 unless given one)\n"
         "  --analytics URL    also send the game's analytics events to the collector at this\n"
         "                     http:// or https:// URL, in batches; they wait in the saved\n"
         "                     state while it cannot be reached\n"
         "  --data-dir DIR     keep the saved state in DIR instead of the XDG data folder; the\n"
         "                     analytics events are written to analytics.jsonl there (a headless\n"
         "                     run without it keeps no file); one copy of the game uses a\n"
         "                     data folder at a time, a second one exits saying so\n"
         "  --if-locked temp   when another copy of the game uses the data folder, play on a\n"
         "                     fresh temporary state that is not kept, instead of exiting\n"
         "  --check-content    check every content file (RINGFALL_CONTENT_DIR or the source\n"
         "                     tree's content/), print one line per problem, exit\n";
}

// On false, `error` holds one line without the program's name, which main puts in front, and `out`
// is untouched. A repeated number option keeps its last value: --level 2 --level 5 gives 5.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  // Starts from the defaults of Options, not from what `out` holds, so nothing from an earlier
  // parse carries over.
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument as the value and moves `i` past it, so the loop does not read it
    // again as an option. It is taken whatever it looks like: --level -1 gets the range message,
    // not "needs a value". On false the error is already set and the caller only returns.
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    // A view into argv, not a copy; whatever is kept beyond this pass is converted to a string,
    // path or number first.
    std::string_view v;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Only noted here: the rest of the line is still parsed and checked, so --help followed by
      // an unknown option ends in that option's error.
      options.help = true;
    } else if (arg == "--check-content") {
      options.checkContent = true;
    } else if (arg == "--session") {
      options.session = true;
    } else if (arg == "--levels" || arg == "--days" || arg == "--continues" ||
               arg == "--rewarded") {
      // Picks both the lower bound and the wording: a session needs at least one level and one
      // day, while zero continues is a valid request.
      const bool counted = arg == "--levels" || arg == "--days";
      int n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, counted ? 1 : 0, counted ? kMaxSessionLevels : kMaxOffers, n)) {
        // `substr(2)` drops the dashes to name the unit: --days 0 gives "--days expects a number
        // of days from 1 to 10000, not '0'", and --rewarded x speaks of continues from 0 to 10000.
        error = std::string(arg) + " expects a number of " +
                (counted ? std::string(arg.substr(2)) + " from 1 to " +
                               std::to_string(kMaxSessionLevels)
                         : "continues from 0 to " + std::to_string(kMaxOffers)) +
                ", not '" + std::string(v) + "'";
        return false;
      }
      (arg == "--levels"      ? options.levels
       : arg == "--days"      ? options.days
       : arg == "--continues" ? options.continues
                              : options.rewarded) = n;
    } else if (arg == "--ads") {
      std::string problem;
      if (!value(v)) return false;
      // Parses straight into the local options; on failure whatever it left there is dropped with
      // them.
      if (!engine::SimulatedAdSettings::Parse(v, options.ads, problem)) {
        error = "--ads: " + problem;
        return false;
      }
    } else if (arg == "--clock") {
      engine::DateTime start;
      if (!value(v)) return false;
      // Date and time must arrive as one argument, hence the quotes in the usage text; unquoted,
      // the shell would pass the time as an argument of its own.
      if (!engine::DateTime::Parse(std::string(v), start)) {
        error = "--clock expects a local date and time as \"yyyy-MM-dd HH:mm:ss\", not '" +
                std::string(v) + "'";
        return false;
      }
      options.clock = start;
    } else if (arg == "--analytics") {
      if (!value(v)) return false;
      // Tests the form only and contacts nothing, so a collector that is down does not stop the
      // program here.
      if (!IsHttpUrl(v)) {
        error = "--analytics expects the collector's http:// or https:// URL, not '" +
                std::string(v) + "'";
        return false;
      }
      options.analytics = std::string(v);
    } else if (arg == "--if-locked") {
      if (!value(v)) return false;
      // The one accepted word is stored as a flag; a second policy would need a wider field than a
      // bool.
      if (v != "temp") {
        error = "--if-locked expects 'temp', not '" + std::string(v) + "'";
        return false;
      }
      options.tempIfLocked = true;
    } else if (arg == "--offline") {
      options.offline = true;
    } else if (arg == "--remote-config") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--remote-config expects a JSON file or an http(s) address";
        return false;
      }
      // Kept as typed, without deciding whether it is a file or an address; StartGame hands it to
      // the remote configuration source.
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
      // Zero is a given value, not an absent one: a headless run falls back to its default 4
      // seconds only when neither --frames nor --seconds was given.
      if (!ParseNumber(v, 0, kMaxFrames, n)) {
        error = "--frames expects a whole number of frames from 0 to " +
                std::to_string(kMaxFrames) + ", not '" + std::string(v) + "'";
        return false;
      }
      options.frames = n;
    } else if (arg == "--level") {
      int n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, 1, kMaxLevel, n)) {
        error = "--level expects a level number from 1 to " + std::to_string(kMaxLevel) +
                ", not '" + std::string(v) + "'";
        return false;
      }
      options.level = n;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v)) return false;
      // The 0.0 makes this the floating-point reading, so 2.5 and 1e3 (1000) are accepted, where
      // --frames takes whole numbers only.
      if (!ParseNumber(v, 0.0, kMaxSeconds, s)) {
        // The cast prints the limit as 1000000; `to_string` of the double would add six decimals.
        error = "--seconds expects a number of seconds from 0 to " +
                std::to_string(static_cast<int>(kMaxSeconds)) + ", not '" + std::string(v) + "'";
        return false;
      }
      options.seconds = s;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      constexpr std::uint64_t kMaxSeed = std::numeric_limits<std::uint64_t>::max();
      // Both bounds are spelled as 64-bit unsigned so that T is deduced the same from each. For an
      // unsigned type `from_chars` refuses a minus sign, so -1 is an error and does not wrap round
      // to the largest seed.
      if (!ParseNumber(v, std::uint64_t{0}, kMaxSeed, options.seed)) {
        error = "--seed expects a whole number from 0 to " + std::to_string(kMaxSeed) + ", not '" +
                std::string(v) + "'";
        return false;
      }
    } else if (arg == "--data-dir" || arg == "--screenshot" || arg == "--script" ||
               arg == "--screenshots") {
      if (!value(v)) return false;
      // An empty value, as an unset shell variable in quotes gives, would otherwise count as a
      // given path that names nothing.
      if (v.empty()) {
        error = std::string(arg) + " expects a file or folder name";
        return false;
      }
      // A reference to the chosen field, so the assignment below sets the option itself; the four
      // fields must share one type for this to compile.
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
  // Runs after the whole line is read, so --levels 5 --session is as good as the other order.
  if (!options.session) {
    for (const auto& [given, name] :
         {std::pair{options.levels.has_value(), "--levels"},
          std::pair{options.days.has_value(), "--days"},
          std::pair{options.continues.has_value(), "--continues"},
          std::pair{options.rewarded.has_value(), "--rewarded"},
          std::pair{options.screenshots.has_value(), "--screenshots"}}) {
      // The first given option in the table's order is named, not the first typed: --rewarded 1
      // --days 2 without a session complains of --days.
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
  // StartGame installs the remote source only on its boot path; a run that goes straight into the
  // game scene would keep the shipped record without saying so.
  if (options.remoteConfig && (options.report || options.session)) {
    error = "--remote-config is fetched by the boot, which --report and --session skip";
    return false;
  }
  // RunHeadless returns from its session branch before it opens a picture, and does not pass the
  // loaded touches to the session.
  if (options.session && (options.script || options.screenshot)) {
    error = "--session cannot be combined with --script or --screenshot";
    return false;
  }
  // Likewise, a report run returns once its JSON is printed, before the offscreen picture is
  // opened.
  if (options.report && options.screenshot) {
    error = "--report cannot be combined with --screenshot, which a report run does not draw";
    return false;
  }
  // The window has no bot, report or script: it would open on the player's saved state and
  // ignore them. A screenshot run has no window either.
  if (!options.headless && !options.screenshot) {
    // These four cover the rest: by now --boosters implies --autoplay, and --levels, --days and
    // the other session options imply --session.
    for (const auto& [given, name] :
         {std::pair{options.session, "--session"}, std::pair{options.report, "--report"},
          std::pair{options.autoplay, "--autoplay"},
          std::pair{options.script.has_value(), "--script"}}) {
      if (!given) continue;
      error = std::string(name) + " runs without a window: add --headless";
      return false;
    }
  }
  // The only write to `out`, after the last check that can fail.
  out = options;
  return true;
}

}  // namespace app
