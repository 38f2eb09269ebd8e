#include "engine/store/folder_lock.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

constexpr mode_t kFileMode = 0600;

std::string ErrnoMessage(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// The pid the holder wrote, or 0 for a file it has not written yet.
long RecordedPid(int fd) {
  char text[32] = {};
  const ssize_t size = ::pread(fd, text, sizeof text - 1, 0);
  long pid = 0;
  if (size > 0) std::from_chars(text, text + size, pid);
  return pid > 0 ? pid : 0;
}

}  // namespace

FolderLockAttempt FolderLock::TryTake(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / kFileName;
  FolderLockAttempt attempt;
  // O_NOFOLLOW: a symbolic link planted in its place would have the game create or write a file
  // outside the folder. O_NONBLOCK: a FIFO there must not stall the start.
  const int fd =
      ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kFileMode);
  if (fd < 0) {
    const int error = errno;
    attempt.error = "Cannot take the lock file " + file.string() + ": " +
                    (error == ELOOP ? std::string("it is a symbolic link") : ErrnoMessage(error));
    return attempt;
  }
  struct stat info {};
  // A hard link to another file, or someone else's file, must not be truncated for the pid.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
      info.st_uid != ::geteuid()) {
    attempt.error =
        "Cannot take the lock file " + file.string() + ": not a regular file of this user's";
  } else if ((info.st_mode & 0777 & ~kFileMode) != 0 && ::fchmod(fd, kFileMode) != 0) {
    attempt.error = "Cannot make the lock file " + file.string() +
                    " owner-only (mode 0600): " + ErrnoMessage(errno);
  } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      attempt.busy = true;
      attempt.holderPid = RecordedPid(fd);
    } else {
      attempt.error = "Cannot take the lock file " + file.string() + ": " + ErrnoMessage(error);
    }
  } else {
    // Only the holder writes the file, so the pid a busy attempt reads is the holder's (or
    // nothing, in the moment between the lock and the write).
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 &&
        ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size())) {
      attempt.lock = FolderLock(fd);
      return attempt;
    }
    attempt.error = "Cannot write the lock file " + file.string() + ": " + ErrnoMessage(errno);
  }
  ::close(fd);
  return attempt;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (_fd >= 0) ::close(_fd);
    _fd = std::exchange(other._fd, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  // Closing the only descriptor of the open file lets the lock go.
  if (_fd >= 0) ::close(_fd);
}

}  // namespace engine
