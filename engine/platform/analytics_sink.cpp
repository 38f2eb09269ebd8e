/*
 * Gives sinks a common JSON record for an event and a way to turn JSON into text.
 */
#include "engine/platform/analytics_sink.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

nlohmann::json AnalyticsSink::Record(const AnalyticsEvent& event) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Only the part below a second is kept: 1700000000123 ms gives 123.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char time[40];
  const std::size_t length = std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%S", &utc);
  // Starts on strftime's terminator, so "12:00:05" with 7 ms ends as "12:00:05.007Z".
  std::snprintf(time + length, sizeof time - length, ".%03dZ", static_cast<int>(millis));
  return {{"name", event.name}, {"time", time}, {"fields", event.fields}};
}

std::string AnalyticsSink::Text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
