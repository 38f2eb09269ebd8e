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
  return "usage: ringfall [--headless] [--frames N] [--seconds S] [--data-dir DIR]\n"
         "  --headless      run without a window\n"
         "  --frames N      run N frames, then exit\n"
         "  --seconds S     run S seconds of game time, then exit\n"
         "  --data-dir DIR  keep the saved state in DIR instead of the XDG data folder\n";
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
    } else if (arg == "--frames") {
      int n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 0) {
        error =
            "--frames expects a whole number of frames, 0 or more, not '" + std::string(v) + "'";
        return false;
      }
      options.frames = n;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, s) || !(s >= 0)) {
        error = "--seconds expects a number of seconds, 0 or more, not '" + std::string(v) + "'";
        return false;
      }
      options.seconds = s;
    } else if (arg == "--data-dir") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--data-dir expects a folder";
        return false;
      }
      options.dataDir = std::filesystem::path(v);
    } else {
      error = "unknown option '" + std::string(arg) + "' (see --help)";
      return false;
    }
  }
  out = options;
  return true;
}

}  // namespace app
