/*
 * Buffers events as text lines and appends them to a file when the main-thread queue is drained.
 * Flush opens the file on demand, rotates it when the next line would not fit, and writes. A
 * negative `_fd` means no file is open, so after a failure the next line tries to open it again.
 */
#include "engine/platform/json_lines_sink.h"

#include "engine/core/log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

JsonLinesSink::JsonLinesSink(MainThreadQueue& mainThread, JsonLinesSettings settings)
    : _settings(std::move(settings)), _poster(mainThread) {}

JsonLinesSink::~JsonLinesSink() {
  Flush();
  if (_fd >= 0) ::close(_fd);
}

void JsonLinesSink::Send(const AnalyticsEvent& event) {
  // Only the first line in an empty buffer posts a Flush, so five events in one frame cause one.
  if (_lines.empty()) _poster.Post([this] { Flush(); });
  _lines.push_back(Text(Record(event)) + "\n");
}

void JsonLinesSink::Flush() {
  for (const std::string& line : std::exchange(_lines, {})) {
    if (_fd < 0 && !Open()) continue;
    // With a limit of 1000, 950 bytes in the file and an 80-byte line, the file is rotated first.
    // An empty file takes a line of any length, so an oversized one cannot cause endless rotation.
    if (_size > 0 && _size + line.size() > _settings.maxFileBytes) {
      Rotate();
      if (!Open()) continue;
    }
    if (::write(_fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
      Fail("cannot be written");
      continue;
    }
    _size += line.size();
    _failing = false;
  }
}

bool JsonLinesSink::Open() {
  // Never followed through a symbolic link, which would write outside the data folder.
  _fd =
      ::open(_settings.file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  struct stat info {};
  if (_fd < 0 || ::fstat(_fd, &info) != 0) {
    Fail(errno == ELOOP ? "is a symbolic link" : "cannot be opened");
    return false;
  }
  _size = static_cast<std::size_t>(info.st_size);
  return true;
}

void JsonLinesSink::Rotate() {
  ::close(_fd);
  _fd = -1;
  const std::string base = _settings.file.string();
  auto kept = [&](int index) { return base + "." + std::to_string(index); };
  std::error_code ignored;
  std::filesystem::remove(kept(_settings.keptFiles), ignored);
  // Works from the oldest down so that no rename lands on a file still to be moved: with three
  // kept, `.3` is removed, `.2` becomes `.3`, then `.1` becomes `.2`.
  for (int index = _settings.keptFiles - 1; index >= 1; --index) {
    std::filesystem::rename(kept(index), kept(index + 1), ignored);
  }
  if (_settings.keptFiles > 0) {
    std::filesystem::rename(base, kept(1), ignored);
  } else {
    std::filesystem::remove(base, ignored);
  }
}

void JsonLinesSink::Fail(const std::string& what) {
  // Read before `close`, which may change `errno`.
  const std::string reason = std::strerror(errno);
  if (_fd >= 0) ::close(_fd);
  _fd = -1;
  if (!std::exchange(_failing, true)) {
    Log::Error("analytics: " + _settings.file.string() + " " + what + " (" + reason +
               "); its events are dropped");
  }
}

}  // namespace engine
