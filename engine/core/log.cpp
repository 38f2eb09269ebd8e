/*
 * Filters messages against one process-wide threshold and passes the rest to a replaceable sink,
 * or to stderr while none is set, with the four level methods all going through Write.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {
LogLevel gLevel = LogLevel::Info;
Log::Sink gSink = nullptr;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Off:
      break;
  }
  return "";
}
}  // namespace

void Log::SetLevel(LogLevel level) { gLevel = level; }
LogLevel Log::Level() { return gLevel; }
void Log::SetSink(Sink sink) { gSink = sink; }

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  // Off ranks above Error, so as a threshold it drops all four levels; the second test covers a
  // message sent at Off itself.
  if (level < gLevel || level == LogLevel::Off) return;
  if (gSink) {
    gSink(level, message);
    return;
  }
  // A string_view need not end in a null, so its length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

}  // namespace engine
