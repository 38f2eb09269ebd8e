/*
 * Exercises an exclusive lock on a folder, taken through FolderLock::TryTake, whose result tells a
 * held lock, a busy folder with its holder's pid, and an error text apart. The tests go through
 * contention within one process, the lock file's mode and contents, planted obstacles that must be
 * refused, and a forked holder that gets killed. Temporary folders made anew for each test or loop
 * case keep one lock from affecting the next.
 */
#include "engine/store/folder_lock.h"

#include "tests/support/folder_contents.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(FolderLockTest, OneHolderAtATimeWhichTheOthersSeeByPid) {
  test::TempDir dir{"ringfall-lock"};
  {
    FolderLockAttempt first = FolderLock::TryTake(dir.path());
    ASSERT_TRUE(first.lock) << first.error;
    EXPECT_FALSE(first.busy);

    // A second open of the lock file is turned away even in the same process.
    const FolderLockAttempt second = FolderLock::TryTake(dir.path());
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.busy);
    EXPECT_TRUE(second.error.empty()) << second.error;
    EXPECT_EQ(second.holderPid, ::getpid());

    // Moving the lock keeps it held.
    FolderLock moved = std::move(*first.lock);
    // Destroys the moved-from lock, which must not release what `moved` now holds.
    first.lock.reset();
    EXPECT_TRUE(FolderLock::TryTake(dir.path()).busy);
  }
  // `moved` ended with the block above, so the folder can be taken again.
  EXPECT_TRUE(FolderLock::TryTake(dir.path()).lock);
}

TEST(FolderLockTest, TheLockFileIsOwnerOnly) {
  for (const bool existedLoose : {false, true}) {
    SCOPED_TRACE(existedLoose ? "an older, looser file" : "a new file");
    test::TempDir dir{"ringfall-lock"};
    const fs::path file = dir / FolderLock::kFileName;
    // The old contents must be replaced as a whole: pid 42 written over "12345\n" without
    // truncating would leave "42\n45\n".
    if (existedLoose) {
      std::ofstream(file) << "12345\n";
      ::chmod(file.c_str(), 0644);
    }
    // A zero mask strips no bits, so the 0600 expected below cannot come from the umask.
    const mode_t oldMask = ::umask(0);
    const FolderLockAttempt attempt = FolderLock::TryTake(dir.path());
    ::umask(oldMask);
    ASSERT_TRUE(attempt.lock) << attempt.error;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(test::FileContents(file), std::to_string(::getpid()) + "\n");
  }
}

TEST(FolderLockTest, RefusesALockFileThatIsNotItsOwnNamingIt) {
  struct Case {
    const char* name;
    // Puts the obstacle at the lock's path; `outside` holds the files that links may lead to.
    std::function<void(const fs::path& lock, const fs::path& outside)> plant;
  };
  const Case cases[] = {
      {"a symbolic link to a missing file",
       [](const fs::path& lock, const fs::path& outside) {
         fs::create_symlink(outside / "planted", lock);
       }},
      {"a symbolic link to a file",
       [](const fs::path& lock, const fs::path& outside) {
         fs::create_symlink(outside / "victim", lock);
       }},
      {"a hard link to a file",
       [](const fs::path& lock, const fs::path& outside) {
         fs::create_hard_link(outside / "victim", lock);
       }},
      {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
      {"a FIFO", [](const fs::path& lock, const fs::path&) { ::mkfifo(lock.c_str(), 0600); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir{"ringfall-lock"};
    test::TempDir outside{"ringfall-outside"};
    // The text and the 0644 mode make a write or a chmod through either kind of link show up; a
    // hard link shares the victim's inode.
    std::ofstream(outside / "victim") << "keep me";
    ::chmod((outside / "victim").c_str(), 0644);
    const fs::path lock = dir / FolderLock::kFileName;
    c.plant(lock, outside.path());

    // In the FIFO case nobody has the other end open, so an open that waits for a peer would hang
    // here.
    const FolderLockAttempt attempt = FolderLock::TryTake(dir.path());
    EXPECT_FALSE(attempt.lock);
    // A refusal is an error, not contention, so it must not look like a lock that will come free.
    EXPECT_FALSE(attempt.busy);
    EXPECT_NE(attempt.error.find(lock.string()), std::string::npos) << attempt.error;
    EXPECT_EQ(attempt.error.find('\n'), std::string::npos);
    // Opening the dangling link with permission to create would have made this file.
    EXPECT_FALSE(fs::exists(outside / "planted"));
    EXPECT_EQ(test::FileContents(outside / "victim"), "keep me");
    struct stat info {};
    ASSERT_EQ(::stat((outside / "victim").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
  }
}

TEST(FolderLockTest, AKilledHolderLeavesNoStaleLock) {
  test::TempDir dir{"ringfall-lock"};
  // The child sends one byte once it has tried the lock, so the parent does not race it.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const FolderLockAttempt attempt = FolderLock::TryTake(dir.path());
    const char taken = attempt.lock ? 'y' : 'n';
    // _exit skips destructors; a normal exit path could remove the temporary folder the parent
    // still uses.
    if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
    for (;;) ::pause();  // holds the lock until killed
  }
  ::close(ready[1]);
  char taken = 0;
  // With the parent's write end closed, a child that dies early makes this read return 0 instead
  // of blocking.
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(taken, 'y');

  const FolderLockAttempt whileHeld = FolderLock::TryTake(dir.path());
  EXPECT_TRUE(whileHeld.busy);
  EXPECT_EQ(whileHeld.holderPid, holder);

  ::kill(holder, SIGKILL);
  int status = 0;
  // kill only sends the signal; waiting makes sure the child has ended before the folder is tried
  // again.
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  const FolderLockAttempt afterwards = FolderLock::TryTake(dir.path());
  EXPECT_TRUE(afterwards.lock) << afterwards.error;
}

}  // namespace
}  // namespace engine
