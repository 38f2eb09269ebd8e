/*
 * Attaches outputs to a newly created analytics component in order of what they need: the file
 * sink only a data folder, then the collector sink a URL, a saved-state store and a host, so
 * lacking one of those leaves the component live with the sinks it has.
 */
#include "app/analytics_start.h"

#include "engine/core/log.h"
#include "engine/host/engine_host.h"
#include "engine/platform/http_batch_sink.h"
#include "engine/platform/json_lines_sink.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "game/services/analytics.h"

#include <memory>

namespace app {

void StartAnalytics(const Options& options, engine::EngineHost* host) {
  // While an instance is live the call changes nothing, even with other options.
  if (game::Analytics::Instance) return;
  engine::MainThreadQueue& mainThread = engine::EngineContext::Current().runtime()->mainThread();
  auto* analytics = engine::GameObject::Create("Analytics")->AddComponent<game::Analytics>();
  if (options.dataDir) {
    analytics->AddSink(std::make_unique<engine::JsonLinesSink>(
        mainThread, engine::JsonLinesSettings{.file = *options.dataDir / kAnalyticsFileName}));
  }
  if (!options.analytics) return;
  engine::KeyValueStore* store = engine::PlayerPrefs::store();
  // Tested before the host, so with both missing only this error is logged.
  if (!store) {
    engine::Log::Error("--analytics: no saved state to keep the collector's events in");
    return;
  }
  if (!host) {
    engine::Log::Error("--analytics: the run has no engine to send the collector's events with");
    return;
  }
  analytics->AddSink(std::make_unique<engine::HttpBatchSink>(
      host->http(), *store, engine::HttpBatchSettings{.collectorUrl = *options.analytics}));
}

}  // namespace app
