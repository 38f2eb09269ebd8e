/*
 * Collects callbacks in `_waiting` and answers them together, from one HEAD probe or, when forced
 * offline, from a posted task.
 */
#include "engine/platform/reachability.h"

#include <utility>

namespace engine {

Reachability::Reachability(HttpClient& http, std::string probeUrl,
                           std::chrono::milliseconds timeout)
    : _http(http), _probeUrl(std::move(probeUrl)), _timeout(timeout), _poster(http.mainThread()) {}

void Reachability::Check(Callback done) {
  _waiting.push_back(std::move(done));
  if (_forcedOffline) {
    _poster.Post([this] { Report(false); });
    return;
  }
  if (_probe.active()) return;
  _probe = _http.Send({.method = HttpRequest::Method::Head,
                       .url = _probeUrl,
                       .timeout = _timeout,
                       .connectTimeout = _timeout},
                      [this](const HttpResponse& response) { Report(response.ok()); });
}

void Reachability::Report(bool reachable) {
  // The list is emptied first, so a callback may call Check again without changing the vector
  // being walked. Two offline checks post two reports; the first answers both and the second finds
  // nothing.
  for (Callback& done : std::exchange(_waiting, {})) done(reachable);
}

}  // namespace engine
