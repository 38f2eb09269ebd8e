#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace engine {

/// One analytics event: its name and its fields, a JSON object (records as nested objects).
struct AnalyticsEvent {
  std::string name;
  nlohmann::json fields = nlohmann::json::object();
};

/// Where analytics events go (a file, a collector, a phone's analytics SDK). Main thread only;
/// Send hands the event over and never waits on a disk or the network.
class AnalyticsSink {
 public:
  AnalyticsSink() = default;
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;
  virtual ~AnalyticsSink() = default;

  virtual void Send(const AnalyticsEvent& event) = 0;
  /// The program is quitting (main thread, outside a frame): a sink that holds events to deliver
  /// later may take up to `limit` to hand them over. By default there is nothing to wait for.
  virtual void Finish(std::chrono::milliseconds /*limit*/) {}

 protected:
  /// The event as sinks write it: {"name", "time" (UTC, ISO 8601 to the millisecond), "fields"}.
  static nlohmann::json Record(const AnalyticsEvent& event);
  /// Compact JSON text; bytes of a string that are not UTF-8 become U+FFFD instead of failing.
  static std::string Text(const nlohmann::json& value);
};

}  // namespace engine
