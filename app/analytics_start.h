#pragma once

#include "app/options.h"

namespace engine {
class EngineHost;
}

namespace app {

/// The file the game's analytics events are written to, in the saved state's folder.
inline constexpr char kAnalyticsFileName[] = "analytics.jsonl";

/// Creates the game's analytics (`game::Analytics`, kept across scene loads) unless one is live,
/// with its sinks: a JSON-lines file, `kAnalyticsFileName` in the saved state's folder
/// (`options.dataDir`; a saved state without a folder writes no file), and with --analytics the
/// collector at that URL, reached through the HTTP client of `host`, the run's engine, whose
/// events wait in the saved state until it has taken them. Call with the engine running and its
/// saved state given.
void StartAnalytics(const Options& options, engine::EngineHost* host);

}  // namespace app
