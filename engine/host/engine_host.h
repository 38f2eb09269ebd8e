#pragma once

#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/http_client.h"
#include "engine/runtime/runtime.h"
#include "engine/time/clock.h"
#include "engine/ui/ui_system.h"

#include <memory>

namespace engine {

class AudioBackend;
class EngineSystem;
class KeyValueStore;
class RenderBackend;
class RenderSystem;

/// What an engine is built from. The store, audio and drawing are the caller's and must outlive
/// the host.
struct EngineSetup {
  std::unique_ptr<Clock> clock;
  /// The saved state; nullptr: values live in memory for the run (one error line says so).
  KeyValueStore* store = nullptr;
  /// Where sounds play; nullptr: nothing plays.
  AudioBackend* audio = nullptr;
  /// Where the world and the interface are drawn; nullptr: nothing is drawn until `DrawTo`.
  RenderBackend* drawing = nullptr;
};

/// One running engine, for the window and headless runs alike: builds the runtime and its systems
/// in their order (physics, input, the interface after the input whose touch it routes, drawing),
/// gives the engine its saved state and sound output, and on destruction tears the scene down
/// while every system still exists, then the systems in reverse order. Its HTTP client is made
/// on first use, so a run that never asks for the network starts no network thread. Frames are run
/// by the platform's loop (HeadlessDriver, SdlWindowApp) through `runtime().Frame`. Once a second
/// of real time it has the store write the changes that found its file busy, so they are kept
/// soon after the other program lets go, not only at the next change.
class EngineHost {
 public:
  explicit EngineHost(EngineSetup setup);
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;
  ~EngineHost();

  Runtime& runtime() { return _runtime; }
  PhysicsWorld& physics() { return _physics; }
  InputSystem& input() { return _input; }
  UISystem& ui() { return _ui; }
  /// nullptr until the engine draws somewhere.
  RenderSystem* render() { return _render.get(); }
  /// The engine's HTTP client, delivering on the runtime's main-thread queue; made on the first
  /// call, it lives until the scene's teardown is over, so components may hold its calls.
  HttpClient& http();

  /// Draws from now on into `backend` (nullptr: no backend, renderers keep their state), with a
  /// render system made afresh, so particle systems made after it are numbered from 0 again.
  /// Call outside a frame.
  void DrawTo(RenderBackend* backend);

 private:
  Runtime _runtime;
  PhysicsWorld _physics;
  InputSystem _input;
  UISystem _ui;
  std::unique_ptr<RenderSystem> _render;
  std::unique_ptr<HttpClient> _http;
  std::unique_ptr<EngineSystem> _storeRetry;
};

}  // namespace engine
