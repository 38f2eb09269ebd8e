#include "engine/store/data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kDirMode = 0700;

std::string ErrnoMessage() { return std::error_code(errno, std::generic_category()).message(); }

// An absolute path from the environment, or nothing for an unset, empty or relative one.
std::optional<fs::path> AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::optional<fs::path> HomeDir() {
  if (auto home = AbsoluteEnv("HOME")) return home;
  const passwd* entry = ::getpwuid(::getuid());
  if (entry && entry->pw_dir && entry->pw_dir[0] == '/') return fs::path(entry->pw_dir);
  return std::nullopt;
}

}  // namespace

fs::path DataDir::Resolve(const std::optional<fs::path>& overrideDir) {
  if (overrideDir && !overrideDir->empty()) {
    std::error_code error;
    fs::path absolute = fs::absolute(*overrideDir, error);
    return error ? *overrideDir : absolute;
  }
  if (auto dataHome = AbsoluteEnv("XDG_DATA_HOME")) return *dataHome / "ringfall";
  if (auto home = HomeDir()) return *home / ".local" / "share" / "ringfall";
  return {};
}

bool DataDir::Ensure(const fs::path& dir, std::string& error) {
  if (dir.empty()) {
    error = "No data folder: give --data-dir, or set HOME or XDG_DATA_HOME";
    return false;
  }
  // Walk down from the root so that every folder this creates is 0700 from the start.
  fs::path partial;
  for (const fs::path& part : dir.lexically_normal()) {
    partial /= part;
    if (part.empty()) continue;  // the trailing "" of a path ending in '/'
    if (::mkdir(partial.c_str(), kDirMode) == 0) {
      // A umask can take bits off a folder this just made; only such a folder is chmodded.
      ::chmod(partial.c_str(), kDirMode);
    } else if (errno != EEXIST) {
      error = "Cannot create data folder " + partial.string() + ": " + ErrnoMessage();
      return false;
    }
  }
  struct stat info {};
  if (::stat(dir.c_str(), &info) != 0) {
    error = "Cannot read data folder " + dir.string() + ": " + ErrnoMessage();
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = "Data folder " + dir.string() + " is not a folder";
    return false;
  }
  if (info.st_uid != ::geteuid()) {
    const bool open = (info.st_mode & S_IWOTH) != 0;
    error = "Data folder " + dir.string() + " belongs to another user (uid " +
            std::to_string(info.st_uid) + (open ? ") and anyone may write to it" : ")") +
            "; give --data-dir a folder of your own";
    return false;
  }
  return true;
}

}  // namespace engine
