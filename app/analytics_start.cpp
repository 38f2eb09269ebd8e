#include "app/analytics_start.h"

#include "engine/core/log.h"
#include "engine/platform/http_batch_sink.h"
#include "engine/platform/http_client.h"
#include "engine/platform/json_lines_sink.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "game/services/analytics.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>

namespace app {
namespace {

/// The collector's sink with the HTTP client it sends through.
class CollectorSink final : public engine::AnalyticsSink {
 public:
  CollectorSink(engine::MainThreadQueue& mainThread, engine::KeyValueStore& store, std::string url)
      : _http(mainThread), _sink(_http, store, {.collectorUrl = std::move(url)}) {}

  void Send(const engine::AnalyticsEvent& event) override { _sink.Send(event); }
  void Finish(std::chrono::milliseconds limit) override { _sink.Finish(limit); }

 private:
  engine::HttpClient _http;
  engine::HttpBatchSink _sink;
};

}  // namespace

void StartAnalytics(const Options& options) {
  if (game::Analytics::Instance) return;
  engine::MainThreadQueue& mainThread = engine::EngineContext::Current().runtime()->mainThread();
  auto* analytics = engine::GameObject::Create("Analytics")->AddComponent<game::Analytics>();
  if (options.dataDir) {
    analytics->AddSink(std::make_unique<engine::JsonLinesSink>(
        mainThread, engine::JsonLinesSettings{.file = *options.dataDir / kAnalyticsFileName}));
  }
  if (!options.analytics) return;
  engine::KeyValueStore* store = engine::PlayerPrefs::store();
  if (!store) {
    engine::Log::Error("--analytics: no saved state to keep the collector's events in");
    return;
  }
  analytics->AddSink(std::make_unique<CollectorSink>(mainThread, *store, *options.analytics));
}

}  // namespace app
