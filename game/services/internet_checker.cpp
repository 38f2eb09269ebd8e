#include "game/services/internet_checker.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

#include <memory>

namespace game {

engine::Routine InternetChecker::CheckInternetConnection() {
  if (forcedOffline) {
    _hasInternetConnection = false;
    engine::Log::Info("No internet connection");
    co_return;
  }
  if (!http) {
    _hasInternetConnection = true;
    engine::Log::Info("Internet connection works");
    co_return;
  }
  if (!_reachability) _reachability = std::make_unique<engine::Reachability>(*http, testUrl);
  // Shared with the probe, which may answer after this routine has been stopped.
  struct Answer {
    bool given = false;
    bool reachable = false;
  };
  auto answer = std::make_shared<Answer>();
  _reachability->Check([answer](bool reachable) {
    answer->given = true;
    answer->reachable = reachable;
  });
  // Named: GCC 12 destroys a co_await's temporary twice, which a lambda owning a capture does
  // not survive.
  const engine::WaitUntil answered{[answer] { return answer->given; }};
  co_await answered;
  _hasInternetConnection = answer->reachable;
  engine::Log::Info(_hasInternetConnection ? "Internet connection works"
                                           : "No internet connection or access failed");
}

void InternetChecker::Awake() {
  Instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void InternetChecker::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
