#pragma once

#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

/// The engine log: one line a message, to stderr, prefixed with its level.
/// Messages below the threshold (Info by default) are dropped.
class Log {
 public:
  static void SetLevel(LogLevel level);
  static LogLevel Level();

  static void Debug(std::string_view message);
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);

  /// Replaces stderr as the destination (tests capture lines); nullptr restores stderr.
  using Sink = void (*)(LogLevel, std::string_view);
  static void SetSink(Sink sink);

 private:
  static void Write(LogLevel level, std::string_view message);
};

}  // namespace engine
