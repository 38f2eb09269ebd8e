#pragma once

#include "engine/core/event.h"
#include "engine/platform/remote_config_source.h"
#include "engine/scene/component.h"
#include "game/core/remote_config.h"

#include <chrono>
#include <memory>

namespace game {

/// Holds the remote configuration in use and fetches the run's one update of it: the record
/// under "LevelConfig" (JSON text) and the number under "MoveCountIndex". Until a fetch
/// succeeds the record authored on the component is in use; a fetched record stays for the rest
/// of the run. One live instance, published when it is created; its object (a root) is kept
/// across scene loads.
class RemoteConfigManager final : public engine::Component {
 public:
  /// The live manager, or nullptr when there is none (the game then runs on local defaults).
  static inline RemoteConfigManager* Instance = nullptr;
  /// Raised on the main thread once a fetched record has replaced the one in use.
  static inline engine::Event<> OnInitialized;
  /// The longest a fetch may take: no longer than the boot waits for it.
  static constexpr std::chrono::milliseconds kFetchTimeLimit{8000};

  /// The record in use; set it before the first read to author other values.
  game::RemoteConfig RemoteConfig;
  /// The remote value "MoveCountIndex": 1 keeps the move limit on; read by the moves counter
  /// when it is created.
  int moveCountIndex = 1;
  /// The remote configuration service. Without one there is no remote service to ask, and the
  /// authored record is the one in use.
  std::unique_ptr<engine::RemoteConfigSource> source;

  /// Starts the fetch, answered later on the main thread (`FetchComplete`). False, with one log
  /// line, when there is no service to ask, so nothing will answer; a fetch is made once a run.
  bool FetchDataAsync();
  /// Takes a fetch's answer, in order: a failed fetch changes nothing; the text under
  /// "LevelConfig" is read over the record in use (`ParseFetchedRemoteConfig`), and one that is
  /// missing or does not read changes nothing; it replaces the record; a number under
  /// "MoveCountIndex" becomes `moveCountIndex`, truncated (an absent one leaves it); then
  /// `OnInitialized` is raised. One log line says which it was.
  void FetchComplete(const engine::RemoteConfigFetch& fetch);
  /// Gives up a fetch that has not answered (the boot stopped waiting for it): its answer never
  /// lands, and one log line says the record in use stays.
  void StopFetch();

  /// Publishes `Instance` and keeps its object across scene loads.
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _asked = false;
  bool _waiting = false;
};

}  // namespace game
