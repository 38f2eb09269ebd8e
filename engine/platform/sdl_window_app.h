#pragma once

#include "engine/host/engine_host.h"
#include "engine/time/clock.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class AudioBackend;
class SdlInput;
class SdlRenderBackend;

/// The engine in an SDL window: SDL's video and events, the window it draws into, the mouse as the
/// finger, sound through SDL (silent when no device opens), on the real clock. `Open` starts it;
/// `Run` is the frame loop.
class SdlWindowApp {
 public:
  struct Settings {
    std::string title;
    int width = 0, height = 0;       ///< the window's size in pixels
    KeyValueStore* store = nullptr;  ///< the saved state, the caller's; see EngineSetup
    /// The local time the real clock starts at (see RealClock); the system's when unset.
    std::optional<DateTime> localStart = {};
  };

  SdlWindowApp();
  SdlWindowApp(const SdlWindowApp&) = delete;
  SdlWindowApp& operator=(const SdlWindowApp&) = delete;
  /// Raises the quit notification, takes the engine down, then closes the window and SDL.
  ~SdlWindowApp();

  /// Starts SDL, opens the window and builds the engine on it. False, with one logged line,
  /// when SDL or the window does not start.
  bool Open(const Settings& settings);
  /// The engine; only after a successful Open.
  EngineHost& host() { return *_host; }

  /// Runs frames until the window is closed or `stop` (checked after each frame) says so. After
  /// each frame it applies the `Application` settings: the screen saver held off or given back,
  /// and, without vertical sync, a sleep for the rest of the frame the target rate allows. In the
  /// browser the page's loop calls the frames and Run never returns to its caller: the app (and
  /// what `stop` uses) must then be static or on the heap.
  void Run(const std::function<bool()>& stop);

 private:
  /// One frame: the window's events, the engine's frame (`last` is the previous frame's real
  /// time, moved on), the settings. False once the window is closed or `stop` says so.
  bool Step(double& last, const std::function<bool()>& stop);

  bool _sdlStarted = false;
  std::unique_ptr<SdlRenderBackend> _window;
  std::unique_ptr<AudioBackend> _audio;
  std::unique_ptr<EngineHost> _host;
  std::unique_ptr<SdlInput> _input;
};

}  // namespace engine
