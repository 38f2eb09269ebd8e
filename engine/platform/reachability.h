#pragma once

#include "engine/platform/http_client.h"
#include "engine/platform/main_thread_queue.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Whether the network reaches the outside world, probed with a header-only request to a
/// configured address (a public page that answers quickly). Main thread only.
class Reachability {
 public:
  using Callback = std::function<void(bool reachable)>;

  /// `probeUrl` is asked with HEAD; no answer within `timeout` counts as not reachable.
  Reachability(HttpClient& http, std::string probeUrl,
               std::chrono::milliseconds timeout = std::chrono::seconds(3));

  /// Probes and calls `done` on the main thread: reachable when the address answered with a 2xx
  /// status (after redirects). A check asked for while a probe runs shares its answer. Forced
  /// offline, every waiting check reports not reachable at the next drain, without a request.
  /// No callback runs once the checker is gone.
  void Check(Callback done);

  /// Forced offline (`--offline`), every check reports not reachable.
  void SetForcedOffline(bool offline) { _forcedOffline = offline; }
  bool forcedOffline() const { return _forcedOffline; }

 private:
  void Report(bool reachable);

  HttpClient& _http;
  std::string _probeUrl;
  std::chrono::milliseconds _timeout;
  bool _forcedOffline = false;
  std::vector<Callback> _waiting;
  HttpCall _probe;
  MainThreadPoster _poster;
};

}  // namespace engine
