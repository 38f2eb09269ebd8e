#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <functional>

namespace game {

/// The reachability test run before every rewarded ad. The test itself is the platform's: a
/// probe handed in at start-up that answers, at once or in a later frame, whether the internet
/// can be reached. One live instance, published when it is created; its object is kept across
/// scene loads.
class InternetChecker final : public engine::Component {
 public:
  /// Asks whether the internet can be reached and calls its argument with the answer, on the
  /// main thread.
  using Probe = std::function<void(std::function<void(bool reachable)>)>;

  static inline InternetChecker* Instance = nullptr;

  /// Without a probe every check finds no connection.
  Probe probe;

  /// The result of the last check.
  bool HasInternetConnection() const { return _hasInternetConnection; }

  /// A routine: callers start it, wait for it to end, then read `HasInternetConnection`. It runs
  /// the probe, waits for its answer and logs one line saying what it found.
  engine::Routine CheckInternetConnection();

  /// Publishes `Instance` and keeps its object (which must be a root) across scene loads.
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _hasInternetConnection = false;
};

}  // namespace game
