#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FolderLockAttempt;

/// A lock that one process at a time holds on a folder, for as long as the object lives: the
/// process that writes the folder's files takes it first, so that a second one never writes over
/// the first one's changes. It is an flock on a lock file inside the folder, so the kernel lets
/// it go when the process dies, however it dies; the file only records the holder's pid.
class FolderLock {
 public:
  /// The lock file's name inside the folder.
  static constexpr char kFileName[] = "save.lock";

  /// Tries once, without waiting, to take the lock of the folder `dir`, which must exist. The lock
  /// file is created owner-only (0600) and is never followed through a symbolic link.
  static FolderLockAttempt TryTake(const std::filesystem::path& dir);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  /// Lets the lock go.
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : _fd(fd) {}

  int _fd = -1;
};

/// What an attempt to take a folder's lock found.
struct FolderLockAttempt {
  /// The lock, held; empty when it was not taken.
  std::optional<FolderLock> lock;
  /// Another process holds the lock.
  bool busy = false;
  /// The pid the holder recorded (0 while it has recorded none yet); when `busy`.
  long holderPid = 0;
  /// Why the lock could not be taken at all, naming the lock file (a symbolic link, not a
  /// regular file, no permission); empty when taken or busy.
  std::string error;
};

}  // namespace engine
