#pragma once

#include "engine/platform/analytics_sink.h"
#include "engine/scene/game_object.h"
#include "game/services/analytics.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

/// What the game's analytics sent: a sink added to the live `game::Analytics` (made on an object
/// of its own when none is live), keeping every event from then on. Make it inside a test's
/// engine, after the game has started when it starts the analytics.
class AnalyticsLog {
 public:
  AnalyticsLog() {
    game::Analytics* analytics = game::Analytics::Instance;
    if (!analytics) {
      analytics = engine::GameObject::Create("Analytics")->AddComponent<game::Analytics>();
    }
    analytics->AddSink(std::make_unique<Sink>(_events));
  }

  const std::vector<engine::AnalyticsEvent>& events() const { return *_events; }
  /// The events' names, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const engine::AnalyticsEvent& event : *_events) names.push_back(event.name);
    return names;
  }
  /// The fields of the events named `name`, in order.
  std::vector<nlohmann::json> Fields(const std::string& name) const {
    std::vector<nlohmann::json> fields;
    for (const engine::AnalyticsEvent& event : *_events) {
      if (event.name == name) fields.push_back(event.fields);
    }
    return fields;
  }
  void Clear() { _events->clear(); }

 private:
  /// Shares the list with the log, so either may go first.
  class Sink final : public engine::AnalyticsSink {
   public:
    explicit Sink(std::shared_ptr<std::vector<engine::AnalyticsEvent>> events)
        : _events(std::move(events)) {}
    void Send(const engine::AnalyticsEvent& event) override { _events->push_back(event); }

   private:
    std::shared_ptr<std::vector<engine::AnalyticsEvent>> _events;
  };

  std::shared_ptr<std::vector<engine::AnalyticsEvent>> _events =
      std::make_shared<std::vector<engine::AnalyticsEvent>>();
};

}  // namespace test
