/*
 * Builds the start-up scene: a loading screen and the starter that holds its bar, beside the
 * services that outlive the scene. Registration stores a builder that runs when the scene is
 * loaded. That builder sets the screen size and fonts, adds whichever kept services are not live
 * yet, and only then makes the starter, handing it the bar, the ad network and the publisher's
 * SDK.
 */
#include "game/scenes/boot_scene.h"

#include "engine/platform/remote_config_source.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/content_catalog.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/loading_screen_builder.h"
#include "game/scenes/scene_look.h"
#include "game/services/game_data_manager.h"
#include "game/services/game_preset.h"
#include "game/services/game_starter.h"
#include "game/services/internet_checker.h"
#include "game/services/max_manager.h"
#include "game/services/remote_config_manager.h"

namespace game {

using engine::GameObject;

void AddKeptServices(const StartupServices& services) {
  GameDataManager* data = GameDataManager::instance;
  if (!data) data = GameObject::Create("Game Data")->AddComponent<GameDataManager>();
  // The flag is only raised here: a later call without `startInGameplay` leaves a kept manager's
  // value as it was.
  if (services.startInGameplay) data->fromStart = true;

  // Both pointers are dereferenced below, so with either one null no ads manager is made.
  if (!MaxManager::instance && services.adNetwork && services.headerBidding) {
    GameObject::Create("Max Manager")
        ->AddComponent<MaxManager>(*services.adNetwork, *services.headerBidding,
                                   services.content->ads());
  }
  if (!RemoteConfigManager::Instance) {
    auto* remote = GameObject::Create("Remote Config Manager")->AddComponent<RemoteConfigManager>();
    remote->RemoteConfig = services.content->remoteConfig();
    // Calling an empty std::function throws, so it is tested first; without one, `source` keeps
    // its default.
    if (services.remoteConfigSource) remote->source = services.remoteConfigSource();
  }
  if (!InternetChecker::Instance) {
    auto* checker = GameObject::Create("Internet Checker")->AddComponent<InternetChecker>();
    checker->testUrl = services.content->urls().testUrl;
    checker->http = services.network;
    checker->forcedOffline = services.offline;
  }
}

void RegisterBootScene(const StartupServices& services) {
  // The lambda holds its own copy of `services`, so the caller's struct may go away, but what its
  // pointers refer to must still be alive whenever the scene loads.
  engine::SceneManager::RegisterScene(kBootSceneBuildIndex, "Boot",
                                      [services](engine::Scene&) { BuildBootScene(services); });
}

void BuildBootScene(const StartupServices& services) {
  engine::EngineContext::Current().runtime()->SetScreenSize(kReferenceScreen.pixels());
  scene::UseGameFonts();
  GameObject::Create("Game Preset")->AddComponent<GamePreset>();
  AddKeptServices(services);

  // Laid out as the home screen is, whose loading popup it looks like.
  GameObject* canvas = GameObject::Create("Boot Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  const scene::LoadingScreen screen = scene::BuildLoadingScreen(canvas, "Loading Screen");

  auto* starter = GameObject::Create("Game Starter")->AddComponent<GameStarter>();
  starter->slider = screen.bar;
  starter->adNetwork = services.adNetwork;
  starter->publisherSdk = services.publisherSdk;
}

}  // namespace game
