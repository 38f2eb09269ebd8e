/*
 * Runs a race between a timed loading bar and the reports of the awaited services. Each report
 * removes its entry from `_awaitables` and calls `TryLoadScene`; the one that empties the set
 * stops the timed bar and starts the quick one. Both routes end in `LoadGameScene`, which lets the
 * first caller through.
 */
#include "game/services/game_starter.h"

#include "engine/core/math.h"
#include "engine/platform/ad_network.h"
#include "engine/platform/publisher_sdk.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/slider.h"
#include "game/services/analytics.h"
#include "game/services/max_manager.h"
#include "game/services/remote_config_manager.h"

#include <utility>

namespace game {
namespace {

/// The game scene's build index.
constexpr int kGameSceneIndex = 1;

}  // namespace

// A service that is null keeps its entry in `_awaitables`, so the boot then ends by the time-out.
void GameStarter::Awake() {
  if (publisherSdk) {
    _korvel = publisherSdk->onInitialized.Subscribe([this] { OnKorvelCoreInitialized(); });
  }
  if (adNetwork) _max = adNetwork->onSdkInitialized.Subscribe([this] { OnMaxLoaded(); });
}

void GameStarter::Start() { StartCoroutine(StartLoadingScene()); }

void GameStarter::OnDestroy() {
  _max.Reset();
  _korvel.Reset();
  _remote.Reset();
}

void GameStarter::OnKorvelCoreInitialized() {
  _awaitables.erase(Awaitables::Korvel);
  TryLoadScene();
  _korvel.Reset();
  // Subscribed before the fetch starts, so that an answer given during the call is not missed.
  _remote = RemoteConfigManager::OnInitialized.Subscribe([this] { OnRemoteConfigLoaded(); });
  RemoteConfigManager* remote = RemoteConfigManager::Instance;
  if (!remote || !remote->FetchDataAsync()) OnRemoteConfigLoaded();
}

void GameStarter::OnMaxLoaded() {
  _awaitables.erase(Awaitables::Max);
  TryLoadScene();
  _max.Reset();
}

void GameStarter::OnRemoteConfigLoaded() {
  _awaitables.erase(Awaitables::Remote);
  TryLoadScene();
  _remote.Reset();
}

void GameStarter::TryLoadScene() {
  if (!_awaitables.empty() || isSceneLoaded) return;
  isSceneLoaded = true;
  // Ends the timed bar, which would otherwise go on moving the slider beside the quick one.
  StopAllCoroutines();
  InitializeAds();
  StartCoroutine(ContinueLoadingScene());
}

engine::Routine GameStarter::StartLoadingScene() {
  float t = 0;
  while (t <= 1 && !isSceneLoaded) {
    if (engine::Slider* bar = slider.get()) bar->SetValue(t);
    // With 8 seconds and frames of 1/60 second, `t` grows by about 0.002 a frame, some 480 frames
    // in all.
    t += engine::Time::DeltaTime() / kTimeOutSeconds;
    co_await engine::NextFrame{};
  }
  if (isSceneLoaded) co_return;
  // Some service is still silent; it is not waited for any longer.
  if (RemoteConfigManager* remote = RemoteConfigManager::Instance) remote->StopFetch();
  InitializeAds();
  LoadGameScene();
}

engine::Routine GameStarter::ContinueLoadingScene() {
  engine::Slider* bar = slider.get();
  // Without a bar there is nothing to run to its end.
  float value = bar ? bar->value() : 1;
  // The exact comparison ends because `MoveTowards` stops at its target: at 60 frames a second,
  // 0.4 goes to about 0.57, 0.73, 0.9 and then 1.
  while (value != 1) {
    value = engine::mathf::MoveTowards(value, 1, kFinishSpeed * engine::Time::DeltaTime());
    if ((bar = slider.get())) bar->SetValue(value);
    co_await engine::NextFrame{};
  }
  LoadGameScene();
}

void GameStarter::InitializeAds() {
  if (MaxManager* ads = MaxManager::instance) ads->InitializeMax();
}

void GameStarter::LoadGameScene() {
  // A last report can still arrive between the time-out's load and the end of this scene, and
  // would ask again.
  if (std::exchange(_loadAsked, true)) return;
  if (Analytics* analytics = Analytics::Instance) analytics->GameStart();
  engine::SceneManager::LoadScene(kGameSceneIndex);
}

}  // namespace game
