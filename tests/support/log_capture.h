#pragma once

#include "engine/core/log.h"

#include <string>
#include <string_view>
#include <vector>

namespace test {

/// Collects the engine log's lines at one level and above while it lives (one at a time).
class LogCapture {
 public:
  explicit LogCapture(engine::LogLevel lowest = engine::LogLevel::Debug) {
    Lines().clear();
    Lowest() = lowest;
    engine::Log::SetSink(&Collect);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { engine::Log::SetSink(nullptr); }

  const std::vector<std::string>& lines() const { return Lines(); }
  void Clear() { Lines().clear(); }

 private:
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  static engine::LogLevel& Lowest() {
    static engine::LogLevel lowest;
    return lowest;
  }
  static void Collect(engine::LogLevel level, std::string_view message) {
    if (level >= Lowest()) Lines().emplace_back(message);
  }
};

}  // namespace test
