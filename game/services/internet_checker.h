#pragma once

#include "engine/platform/reachability.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace engine {
class HttpClient;
}

namespace game {

/// The reachability test run before every rewarded ad: a header-only request to `testUrl`. One
/// live instance, published when it is created; its object is kept across scene loads.
class InternetChecker final : public engine::Component {
 public:
  static inline InternetChecker* Instance = nullptr;

  /// The address asked (a setting: a public page that answers quickly). Set before the first
  /// check.
  std::string testUrl;
  /// The network the request goes over. Without one (headless runs, which never reach the
  /// internet, so that their outcome never depends on the machine's network) no request is made
  /// and the connection counts as there, unless `forcedOffline`.
  engine::HttpClient* http = nullptr;
  /// The platform reports no network (`--offline`): every check finds no connection, without a
  /// request.
  bool forcedOffline = false;

  /// The result of the last check.
  bool HasInternetConnection() const { return _hasInternetConnection; }

  /// A routine: callers start it, wait for it to end, then read `HasInternetConnection`. It asks
  /// `testUrl` and waits for the answer (a 2xx status, after redirects, is a connection; any
  /// other answer, an error or no answer within the probe's time-out is none), then logs one
  /// line saying what it found.
  engine::Routine CheckInternetConnection();

  /// Publishes `Instance` and keeps its object (which must be a root) across scene loads.
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _hasInternetConnection = false;
  std::unique_ptr<engine::Reachability> _reachability;  ///< over `http`, made at the first check
};

}  // namespace game
