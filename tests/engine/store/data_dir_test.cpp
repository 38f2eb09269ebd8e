/*
 * Checks how the data folder's path is chosen and how the folder is made ready on disk. The path
 * tests steer DataDir::Resolve through its override argument and two environment variables, which
 * ScopedEnv puts back after each case. The disk tests work under a fresh temporary root and
 * compare permission bits around DataDir::Ensure, whose refusals are judged by a false result and
 * by what the error text contains. Another user's folder is made on the spot when running as root
 * and borrowed from the system otherwise.
 */
#include "engine/store/data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied into a string before the variable changes, because the pointer from getenv may not
    // stay valid after setenv or unsetenv.
    if (const char* old = std::getenv(name)) _old = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (_old) {
      ::setenv(_name, _old->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
  }

 private:
  // Kept as a bare pointer, so the name must outlive the object; the tests pass literals.
  const char* _name;
  // Empty when the variable was unset before, so that the destructor unsets it again instead of
  // leaving it set to nothing.
  std::optional<std::string> _old;
};

// Follows symbolic links, so a link reports its target's mode. The mask drops the file type and
// the sticky bit: 041777 reads as 0777.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

TEST(DataDirTest, ResolvesOverrideThenXdgDataHomeThenHome) {
  struct Case {
    const char* name;
    std::optional<fs::path> overrideDir;
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"override wins", fs::path("/srv/saves"), "/xdg", "/home/p", "/srv/saves"},
      {"xdg data home", std::nullopt, "/xdg", "/home/p", "/xdg/ringfall"},
      {"xdg unset", std::nullopt, nullptr, "/home/p", "/home/p/.local/share/ringfall"},
      {"xdg empty", std::nullopt, "", "/home/p", "/home/p/.local/share/ringfall"},
      {"xdg relative is ignored", std::nullopt, "data", "/home/p", "/home/p/.local/share/ringfall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataDir::Resolve(c.overrideDir), c.expected);
  }
}

TEST(DataDirTest, RelativeOverrideIsMadeAbsolute) {
  EXPECT_EQ(DataDir::Resolve(fs::path("saves")), fs::current_path() / "saves");
}

class DataDirEnsureTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and _root may be taken
    // from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "ringfall-datadir-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    _root = pattern;
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(_root, error);
  }
  fs::path _root;
};

// Another user's folder: one made here and given away when the tests run as root, else a system
// folder that root owns ("/", or the world-writable "/tmp"). Empty when there is none.
std::optional<fs::path> AnotherUsersFolder(const fs::path& root, mode_t mode) {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0) {
    const fs::path dir = root / "theirs";
    // Does nothing when an earlier case of the same test has made the folder; the chmod below then
    // gives it this case's mode.
    fs::create_directory(dir);
    if (::chmod(dir.c_str(), mode) != 0 || ::chown(dir.c_str(), kNobody, kNobody) != 0) return {};
    return dir;
  }
  const fs::path system = (mode & S_IWOTH) ? "/tmp" : "/";
  struct stat info {};
  // A system folder serves only if someone else owns it and its world-writable bit matches the one
  // asked for; the other mode bits are not compared here.
  if (::stat(system.c_str(), &info) != 0 || info.st_uid == ::geteuid() ||
      ((info.st_mode & S_IWOTH) != 0) != ((mode & S_IWOTH) != 0)) {
    return {};
  }
  return system;
}

TEST_F(DataDirEnsureTest, CreatesMissingFoldersOwnerOnlyAndLeavesExistingOnesAsTheyAre) {
  struct Case {
    const char* name;
    mode_t existingMode;  // the mode of the folder `dir` is made in ("here")
    const char* dir;      // under "here"
    mode_t expected;      // of the data folder, after
  };
  const Case cases[] = {
      {"missing folders on the way", 0755, "share/ringfall", 0700},
      {"the folder itself, loose", 0755, ".", 0755},
      {"the folder itself, open to all", 0777, ".", 0777},
      {"the folder itself, private", 0700, ".", 0700},
      {"the folder itself, through a symbolic link", 0755, "link", 0755},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path here = _root / c.name;
    // The process umask may trim the mode given here, so the chmod sets the exact one.
    fs::create_directory(here);
    ::chmod(here.c_str(), c.existingMode);
    // The link leads back to its own folder, so "link" as the data folder resolves to `here`.
    fs::create_directory_symlink(here, here / "link");
    // A fixed mask makes the result independent of the caller's. Under 022 a folder requested with
    // 0777 would come out as 0755, so 0700 shows that a tighter mode was set. The old mask returns
    // before the ASSERT, which may leave the test early.
    const mode_t oldMask = ::umask(022);
    std::string error;
    const bool ensured = DataDir::Ensure(here / c.dir, error);
    ::umask(oldMask);
    ASSERT_TRUE(ensured) << error;
    EXPECT_TRUE(fs::is_directory(here / c.dir));
    EXPECT_EQ(ModeOf(here / c.dir), c.expected);
    EXPECT_EQ(ModeOf(here), c.existingMode);
    EXPECT_TRUE(fs::is_symlink(here / "link"));
    // Only the first case makes "share"; folders created on the way must be as private as the last
    // one.
    if (fs::exists(here / "share")) {
      EXPECT_EQ(ModeOf(here / "share"), 0700u);
    }
    // A second call must accept what the first one left behind.
    EXPECT_TRUE(DataDir::Ensure(here / c.dir, error)) << error;
  }
}

TEST_F(DataDirEnsureTest, RefusesAnotherUsersFolderNamingIt) {
  struct Case {
    const char* name;
    mode_t mode;
    bool throughLink;
    const char* says;
  };
  const Case cases[] = {
      {"another user's folder", 0755, false, "belongs to another user"},
      {"another user's folder anyone may write", 0777, false, "anyone may write to it"},
      {"a symbolic link to another user's folder", 0755, true, "belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<fs::path> theirs = AnotherUsersFolder(_root, c.mode);
    if (!theirs) {
      ADD_FAILURE() << "no folder of another user to try";
      continue;
    }
    fs::path dir = *theirs;
    if (c.throughLink) {
      dir = _root / "link";
      // Removes the link itself, not the folder it leads to, and is harmless when there is none
      // yet.
      fs::remove(dir);
      fs::create_directory_symlink(*theirs, dir);
    }
    std::string error;
    EXPECT_FALSE(DataDir::Ensure(dir, error));
    // The message must name the path that was passed in, so for the third case the link and not
    // its target.
    EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(ModeOf(*theirs), c.mode);
  }
}

TEST_F(DataDirEnsureTest, FailsNamingThePathWhenAFileIsInTheWay) {
  std::ofstream(_root / "file") << "x";
  // In the second path the file stands where a parent folder is needed. That path begins with the
  // file's own, so a message naming either one passes.
  for (const fs::path& dir : {_root / "file", _root / "file" / "ringfall"}) {
    SCOPED_TRACE(dir.string());
    std::string error;
    EXPECT_FALSE(DataDir::Ensure(dir, error));
    EXPECT_NE(error.find((_root / "file").string()), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
