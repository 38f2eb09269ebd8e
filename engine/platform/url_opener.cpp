/*
 * Hands a web address to an opener program run as a separate process, and logs the address when
 * none can be started. Open checks it with IsWebAddress, finds the program with Locate and spawns
 * it directly, without a shell. A true result means the process started, not that a page appeared.
 */
#include "engine/platform/url_opener.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program.
extern char** environ;

namespace engine {
namespace {

/// The opener's file: itself when it names a path, else the first executable match on PATH.
std::optional<std::string> Locate(const std::string& program) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) {
    return ::access(program.c_str(), X_OK) == 0 ? std::optional(program) : std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const std::size_t colon = std::min(dirs.find(':'), dirs.size());
    std::string candidate(dirs.substr(0, colon));
    // An empty PATH entry stands for the current directory, hence "./"; an entry "/usr/bin" gives
    // "/usr/bin/" plus the name.
    candidate += (candidate.empty() ? "./" : "/") + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    // Clamped because the last entry has no colon after it: for "/bin" the step would be 5 of 4
    // characters.
    dirs.remove_prefix(std::min(colon + 1, dirs.size()));
  }
  return std::nullopt;
}

/// The address as one printable line, shortened when long.
std::string Printable(std::string_view url) {
  std::string text(url.substr(0, 200));
  for (char& c : text) {
    // Compared as unsigned, or bytes of UTF-8 text could count as negative and be replaced.
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
  }
  return url.size() > text.size() ? text + "..." : text;
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool web = lower.starts_with("http://") || lower.starts_with("https://");
  const std::size_t host = lower.starts_with("https") ? 8 : 7;
  // Control characters and spaces are not part of an address (and would break the log line).
  return web && url.size() > host && std::none_of(url.begin(), url.end(), [](unsigned char c) {
           return c <= ' ' || c == 0x7f;
         });
}

bool UrlOpener::Open(const std::string& url) const {
  if (!IsWebAddress(url)) {
    Log::Warning("url opener: refusing to open \"" + Printable(url) +
                 "\": only http and https addresses are opened");
    return false;
  }
  const std::optional<std::string> opener = Locate(_opener);
  pid_t child = 0;
  if (opener) {
    std::vector<char*> argv = {const_cast<char*>(opener->c_str()), const_cast<char*>(url.c_str()),
                               nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const int failed =
        ::posix_spawn(&child, opener->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // After a failed spawn the id means nothing, so 0 marks that no child runs.
    if (failed) child = 0;
  }
  if (child == 0) {
    Log::Info("no browser could be started; open this address: " + url);
    return false;
  }
  // Reaped in the background: a browser's opener may stay until the browser closes.
  std::thread([child] {
    // Without this wait the ended child would stay a zombie while the game runs.
    int status = 0;
    ::waitpid(child, &status, 0);
  }).detach();
  return true;
}

}  // namespace engine
