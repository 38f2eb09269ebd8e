// Opening the player's saved state at the start of a run: the data folder's lock, and files that
// are not the game's own in the folder.
#include "app/saved_state.h"

#include "engine/store/data_dir.h"
#include "engine/store/folder_lock.h"
#include "engine/store/sqlite_key_value_store.h"
#include "tests/support/folder_contents.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives a new object on each call, which matters because OpenSavedState can clear dataDir in the
// options passed to it.
app::Options HeadlessOn(const fs::path& dataDir) {
  app::Options options;
  options.headless = true;
  options.dataDir = dataDir;
  return options;
}

TEST(SavedStateTest, AHeadlessRunWithoutADataFolderPlaysOnAFreshStateAndLocksNothing) {
  app::Options options;
  options.headless = true;
  app::SavedState saved;
  ASSERT_TRUE(app::OpenSavedState(options, saved));
  EXPECT_FALSE(saved.lock);
  EXPECT_FALSE(options.dataDir);
  EXPECT_FALSE(saved.store->HasKey("Currency"));
}

TEST(SavedStateTest, TheDataFolderIsLockedWhileTheStateIsOpen) {
  test::TempDir dir{"ringfall-saved"};
  {
    // The inner block ends the life of saved, and with it the lock, before the folder is tried
    // again below.
    app::Options options = HeadlessOn(dir.path());
    app::SavedState saved;
    ASSERT_TRUE(app::OpenSavedState(options, saved));
    ASSERT_TRUE(saved.lock);
    EXPECT_EQ(options.dataDir, dir.path());
    saved.store->SetFloat("Currency", 150);

    // The lock also holds against a second attempt from the same process, so one process can play
    // both copies and the holder's pid is its own.
    const engine::FolderLockAttempt other = engine::FolderLock::TryTake(dir.path());
    EXPECT_TRUE(other.busy);
    EXPECT_EQ(other.holderPid, ::getpid());
  }
  // The lock taken here belongs to a temporary and is gone at the end of the statement; kept in a
  // variable, it would make the OpenSavedState below fail.
  EXPECT_TRUE(engine::FolderLock::TryTake(dir.path()).lock);
  app::Options options = HeadlessOn(dir.path());
  app::SavedState saved;
  ASSERT_TRUE(app::OpenSavedState(options, saved));
  EXPECT_EQ(saved.store->GetFloat("Currency"), 150);
}

TEST(SavedStateTest, ASecondCopyOnAHeldFolderExitsOrPlaysOnATemporaryStateWritingNothingThere) {
  test::TempDir dir{"ringfall-saved"};
  {
    app::Options options = HeadlessOn(dir.path());
    app::SavedState first;
    ASSERT_TRUE(app::OpenSavedState(options, first));
    // Gives the folder a balance that a temporary state must neither show nor change.
    first.store->SetFloat("Currency", 150);
  }
  // The other copy, still running.
  const engine::FolderLockAttempt other = engine::FolderLock::TryTake(dir.path());
  ASSERT_TRUE(other.lock) << other.error;
  // Taken after the lock, so that whatever taking it writes to the folder is already part of the
  // comparison. The lock in other lives to the end of the test.
  const auto before = test::FolderContents(dir.path());

  for (const bool temp : {false, true}) {
    SCOPED_TRACE(temp ? "--if-locked temp" : "by default");
    // A new capture for each pass, so the count of one line below covers that pass alone.
    test::LogCapture log(engine::LogLevel::Warning);
    app::Options options = HeadlessOn(dir.path());
    options.tempIfLocked = temp;
    app::SavedState saved;
    // By default the run is refused; with tempIfLocked it goes ahead. Both log one line, which
    // differs only in its advice.
    EXPECT_EQ(app::OpenSavedState(options, saved), temp);
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_NE(line.find(dir.path().string()), std::string::npos) << line;
    EXPECT_NE(
        line.find("in use by another copy of the game (pid " + std::to_string(::getpid()) + ")"),
        std::string::npos)
        << line;
    EXPECT_NE(line.find(temp ? "playing on a fresh temporary state" : "add --if-locked temp"),
              std::string::npos)
        << line;
    EXPECT_FALSE(saved.lock);
    if (temp) {
      // A fresh state, and no folder for the analytics file either.
      EXPECT_FALSE(options.dataDir);
      EXPECT_FALSE(saved.store->HasKey("Currency"));
      // If this write reached the held folder, the comparison after the loop would show it.
      saved.store->SetFloat("Currency", 999);
    }
  }
  // By now both passes have closed their state, so anything written on closing is covered as well.
  EXPECT_EQ(test::FolderContents(dir.path()), before);
}

TEST(SavedStateTest, ADataFolderReachedThroughASymbolicLinkIsUsedAndKeepsItsMode) {
  test::TempDir root{"ringfall-saved"};
  const fs::path target = root / "real";
  // The mode is then set by chmod, because the umask can narrow what create_directory asks for.
  fs::create_directory(target);
  ::chmod(target.c_str(), 0755);
  const fs::path link = root / "link";
  fs::create_directory_symlink(target, link);

  app::Options options = HeadlessOn(link);
  app::SavedState saved;
  ASSERT_TRUE(app::OpenSavedState(options, saved));
  saved.store->SetInt("level", 4);
  // symlink_status does not follow links, so this proves that real files were made in the target
  // folder.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target / engine::DataDir::kStoreFileName)));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target / engine::FolderLock::kFileName)));
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  EXPECT_TRUE(fs::is_symlink(link));
}

TEST(SavedStateTest, RefusesASymbolicLinkForTheStoreOrItsSideFilesWritingNothingOutside) {
  // The store, the files SQLite can keep beside a database (write-ahead log, shared memory and
  // rollback journal) and the lock file. Each is tried with both kinds of link, in ten separate
  // folders.
  const char* const names[] = {"save.db", "save.db-wal", "save.db-shm", "save.db-journal",
                               "save.lock"};
  for (const char* name : names) {
    // The two kinds fail differently: writing through a dangling link would create a file outside,
    // and writing through the other would change one that exists.
    for (const bool dangling : {true, false}) {
      SCOPED_TRACE(std::string(name) + (dangling ? " to a missing file" : " to a file"));
      test::TempDir dir{"ringfall-saved"};
      test::TempDir outside{"ringfall-outside"};
      const fs::path aim = outside / (dangling ? "planted" : "victim");
      if (!dangling) {
        // The stream is a temporary, so the text is flushed and the file closed before the mode is
        // set and the link is made.
        std::ofstream(aim) << "keep me";
        ::chmod(aim.c_str(), 0644);
      }
      fs::create_symlink(aim, dir / name);

      test::LogCapture log(engine::LogLevel::Warning);
      app::Options options = HeadlessOn(dir.path());
      app::SavedState saved;
      EXPECT_FALSE(app::OpenSavedState(options, saved));
      EXPECT_FALSE(saved.lock);
      // Falls back to an empty string so that a missing message fails the checks below instead of
      // reading past the end of the list.
      const std::string line = log.lines().empty() ? "" : log.lines()[0];
      EXPECT_EQ(log.lines().size(), 1u);
      // The message must give the link's own path in the data folder, not the file it points to.
      EXPECT_NE(line.find((dir / name).string()), std::string::npos) << line;
      EXPECT_NE(line.find("symbolic link"), std::string::npos) << line;
      if (dangling) {
        EXPECT_FALSE(fs::exists(aim));
      } else {
        EXPECT_EQ(test::FileContents(aim), "keep me");
        struct stat info {};
        ASSERT_EQ(::stat(aim.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0644u);
      }
      EXPECT_TRUE(fs::is_symlink(dir / name));
    }
  }
}

TEST(SavedStateTest, ALinkLeftAtAScratchNameIsReplacedNeverWrittenThrough) {
  // The new store is built as save.db.new; a damaged one is read from a copy, save.db.salvage.
  for (const bool damaged : {false, true}) {
    const char* name = damaged ? "save.db.salvage" : "save.db.new";
    SCOPED_TRACE(name);
    test::TempDir dir{"ringfall-saved"};
    test::TempDir outside{"ringfall-outside"};
    const fs::path victim = outside / "victim";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, dir / name);
    // Text that is no database sends the opening down the salvage path. Without this file there is
    // no store yet, and a new one is built under the other scratch name.
    if (damaged) std::ofstream(dir / "save.db") << "not a store at all, but long enough to read";

    test::LogCapture log(engine::LogLevel::Warning);
    app::Options options = HeadlessOn(dir.path());
    app::SavedState saved;
    // Unlike a link at the store's own name, one at a scratch name does not stop the run.
    ASSERT_TRUE(app::OpenSavedState(options, saved));
    saved.store->SetInt("Currency", 5);
    EXPECT_EQ(test::FileContents(victim), "keep me");
    // symlink_status looks at the name itself, so a link left behind would count as existing; the
    // scratch file must be gone too.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / name)));
  }
}

}  // namespace
