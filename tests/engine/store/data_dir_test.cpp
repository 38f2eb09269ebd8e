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
  const char* _name;
  std::optional<std::string> _old;
};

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

TEST_F(DataDirEnsureTest, CreatesMissingFoldersOwnerOnly) {
  const mode_t oldMask = ::umask(022);
  const fs::path dir = _root / "share" / "ringfall";
  std::string error;
  EXPECT_TRUE(DataDir::Ensure(dir, error)) << error;
  ::umask(oldMask);
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(ModeOf(_root / "share"), 0700u);
  EXPECT_EQ(ModeOf(dir), 0700u);
  EXPECT_TRUE(DataDir::Ensure(dir, error)) << error;
}

TEST_F(DataDirEnsureTest, TightensALooseExistingFolder) {
  const fs::path dir = _root / "ringfall";
  fs::create_directory(dir);
  ::chmod(dir.c_str(), 0755);
  std::string error;
  EXPECT_TRUE(DataDir::Ensure(dir, error)) << error;
  EXPECT_EQ(ModeOf(dir), 0700u);
}

TEST_F(DataDirEnsureTest, FailsNamingThePathWhenAFileIsInTheWay) {
  std::ofstream(_root / "file") << "x";
  for (const fs::path& dir : {_root / "file", _root / "file" / "ringfall"}) {
    SCOPED_TRACE(dir.string());
    std::string error;
    EXPECT_FALSE(DataDir::Ensure(dir, error));
    EXPECT_NE(error.find((_root / "file").string()), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
