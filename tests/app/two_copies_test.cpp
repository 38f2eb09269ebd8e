// Two copies of the program on one data folder: the second never writes over the first one's
// saved state, so no win's coins are lost.
#include "engine/store/folder_lock.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/ui/saved_progress.h"
#include "tests/support/folder_contents.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// One copy of the program playing a one-level session on the saved state of `dataDir`.
class Copy {
 public:
  Copy(const fs::path& dataDir, const fs::path& outputs, int index,
       const std::vector<std::string>& extra = {})
      : _out(outputs / ("out" + std::to_string(index))),
        _err(outputs / ("err" + std::to_string(index))) {
    std::vector<std::string> args = {RINGFALL_PROGRAM,
                                     "--headless",
                                     "--session",
                                     "--levels",
                                     "1",
                                     "--seed",
                                     "1",
                                     "--autoplay",
                                     "--report",
                                     "json",
                                     "--data-dir",
                                     dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, _out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, _err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_EQ(::posix_spawn(&_pid, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
  }

  /// Waits for the copy to end; its exit code (-1 for one that did not exit).
  int Wait() {
    int status = 0;
    if (::waitpid(_pid, &status, 0) != _pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  std::string Output() const { return test::FileContents(_out); }
  /// The lines it wrote to stderr other than the informational ones.
  std::vector<std::string> Problems() const {
    std::vector<std::string> lines;
    std::istringstream text(test::FileContents(_err));
    for (std::string line; std::getline(text, line);) {
      if (!line.starts_with("[info]")) lines.push_back(line);
    }
    return lines;
  }
  /// Whether its session report says its level was won.
  bool Won() const {
    const nlohmann::json report = nlohmann::json::parse(Output(), nullptr, false);
    return !report.is_discarded() && report["levels"].size() == 1 &&
           report["levels"][0]["outcome"] == "win";
  }

 private:
  fs::path _out, _err;
  pid_t _pid = -1;
};

class TwoCopiesTest : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Coins(150);
  }

  /// Sets the saved coin balance.
  void Coins(float coins) {
    auto store = engine::SqliteKeyValueStore::Open(_data / "save.db");
    ASSERT_TRUE(store);
    store->SetFloat(game::SavedProgress::kCurrencyKey, coins);
  }
  /// The saved coin balance.
  float Coins() {
    auto store = engine::SqliteKeyValueStore::Open(_data / "save.db");
    return store ? store->GetFloat(game::SavedProgress::kCurrencyKey) : -1;
  }

  test::TempDir _data{"ringfall-two-copies"};
  test::TempDir _outputs{"ringfall-two-copies-output"};
};

TEST_F(TwoCopiesTest, ACopyFindingTheFolderInUseSaysSoAndWritesNothingThere) {
  // The first copy, in the middle of its run.
  const engine::FolderLockAttempt first = engine::FolderLock::TryTake(_data.path());
  ASSERT_TRUE(first.lock) << first.error;
  const auto before = test::FolderContents(_data.path());
  const std::string inUse = "Data folder " + _data.path().string() +
                            " is in use by another copy of the game (pid " +
                            std::to_string(::getpid()) + ")";

  Copy refused(_data.path(), _outputs.path(), 1);
  EXPECT_NE(refused.Wait(), 0);
  EXPECT_EQ(refused.Output(), "");
  const std::vector<std::string> says = refused.Problems();
  ASSERT_EQ(says.size(), 1u);
  EXPECT_NE(says[0].find(inUse), std::string::npos) << says[0];

  Copy temporary(_data.path(), _outputs.path(), 2, {"--if-locked", "temp"});
  EXPECT_EQ(temporary.Wait(), 0);
  EXPECT_TRUE(temporary.Won()) << temporary.Output();
  EXPECT_EQ(test::FolderContents(_data.path()), before);
}

TEST_F(TwoCopiesTest, TwoCopiesRacingOnOneFolderNeverLoseAWinsCoins) {
  // One copy alone gives the reward of a win.
  Copy alone(_data.path(), _outputs.path(), 0);
  ASSERT_EQ(alone.Wait(), 0);
  ASSERT_TRUE(alone.Won()) << alone.Output();
  const float reward = Coins() - 150;
  ASSERT_GT(reward, 0);

  Copy a(_data.path(), _outputs.path(), 1);
  Copy b(_data.path(), _outputs.path(), 2);
  int wins = 0;
  for (Copy* copy : {&a, &b}) {
    const int code = copy->Wait();
    if (code == 0) {
      EXPECT_TRUE(copy->Won()) << copy->Output();
      wins += copy->Won();
    } else {
      // The copy that came second.
      const std::vector<std::string> says = copy->Problems();
      ASSERT_EQ(says.size(), 1u);
      EXPECT_NE(says[0].find("is in use by another copy of the game"), std::string::npos)
          << says[0];
    }
  }
  EXPECT_GE(wins, 1);
  EXPECT_EQ(Coins(), 150 + reward * static_cast<float>(1 + wins));
}

}  // namespace
