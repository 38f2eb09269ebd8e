#include "engine/host/engine_host.h"

#include "engine/audio/audio_source.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine_system.h"
#include "engine/store/key_value_store.h"
#include "engine/store/player_prefs.h"

namespace engine {
namespace {

/// Has the store write its waiting changes once a second of real time.
class StoreRetry final : public EngineSystem {
 public:
  static constexpr double kEverySeconds = 1;

  StoreRetry(Runtime& runtime, KeyValueStore& store) : _runtime(runtime), _store(store) {
    _runtime.AddSystem(this);
  }
  ~StoreRetry() override { _runtime.RemoveSystem(this); }

  void BeforeUpdate() override {
    const double now = _runtime.clock().RealSeconds();
    if (now - _last < kEverySeconds) return;
    _last = now;
    _store.Flush();
  }

 private:
  Runtime& _runtime;
  KeyValueStore& _store;
  double _last = 0;
};

}  // namespace

EngineHost::EngineHost(EngineSetup setup)
    : _runtime(std::move(setup.clock)), _physics(_runtime), _input(_runtime), _ui(_runtime) {
  PlayerPrefs::SetStore(setup.store);
  if (setup.store) _storeRetry = std::make_unique<StoreRetry>(_runtime, *setup.store);
  AudioListener::SetBackend(setup.audio);
  if (setup.drawing) DrawTo(setup.drawing);
}

EngineHost::~EngineHost() {
  // The scene's teardown takes the bodies out of the world; nobody is left to hear the reports.
  _physics.BeginShutdown();
  _runtime.Shutdown();
  _storeRetry.reset();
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
