#pragma once

#include "engine/platform/analytics_sink.h"
#include "engine/platform/main_thread_queue.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Where a JsonLinesSink writes, and how much it keeps.
struct JsonLinesSettings {
  std::filesystem::path file{};  ///< e.g. `analytics.jsonl` in the data folder; the folder exists
  /// A file is rotated before a line would make it longer; a longer line gets a file of its own.
  std::size_t maxFileBytes = 1 << 20;
  /// Rotated files kept beside the file: `<file>.1` (the newest) to `<file>.<keptFiles>`.
  int keptFiles = 3;
};

/// Appends one JSON line per event to a file, size-capped with rotation. Events are buffered and
/// written at the next drain of the main-thread queue (once a frame), a few small appends
/// without syncing; the destructor writes what is left. A file that cannot be written is
/// reported once per run of failures, and its events are dropped.
class JsonLinesSink final : public AnalyticsSink {
 public:
  JsonLinesSink(MainThreadQueue& mainThread, JsonLinesSettings settings);
  ~JsonLinesSink() override;

  void Send(const AnalyticsEvent& event) override;

 private:
  void Flush();
  bool Open();
  void Rotate();
  void Fail(const std::string& what);

  JsonLinesSettings _settings;
  std::vector<std::string> _lines;  ///< buffered, each ending in a newline
  int _fd = -1;
  std::size_t _size = 0;  ///< bytes in the open file
  bool _failing = false;
  MainThreadPoster _poster;
};

}  // namespace engine
