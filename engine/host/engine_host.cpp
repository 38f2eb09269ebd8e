#include "engine/host/engine_host.h"

#include "engine/audio/audio_source.h"
#include "engine/render/render_system.h"
#include "engine/store/player_prefs.h"

namespace engine {

EngineHost::EngineHost(EngineSetup setup)
    : _runtime(std::move(setup.clock)), _physics(_runtime), _input(_runtime), _ui(_runtime) {
  PlayerPrefs::SetStore(setup.store);
  AudioListener::SetBackend(setup.audio);
  if (setup.drawing) DrawTo(setup.drawing);
}

EngineHost::~EngineHost() {
  // The scene's teardown takes the bodies out of the world; nobody is left to hear the reports.
  _physics.BeginShutdown();
  _runtime.Shutdown();
  _http.reset();
  _render.reset();
  AudioListener::SetBackend(nullptr);
  PlayerPrefs::SetStore(nullptr);
}

HttpClient& EngineHost::http() {
  if (!_http) _http = std::make_unique<HttpClient>(_runtime.mainThread());
  return *_http;
}

void EngineHost::DrawTo(RenderBackend* backend) {
  // Made before the old one goes, so the engine always has one to draw with.
  auto next = std::make_unique<RenderSystem>(_runtime, backend);
  _render = std::move(next);
}

}  // namespace engine
