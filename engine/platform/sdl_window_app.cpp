/*
 * Starts SDL and builds the window, the sound, the engine host and the input in that order,
 * because the host is given pointers to the first two and the input is built on the host. Run then
 * repeats Step, which passes events to the window and the input, advances the runtime by the real
 * time since the last frame and applies the screen saver setting.
 */
#include "engine/platform/sdl_window_app.h"

#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log.h"
#include "engine/input/sdl_input.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/runtime/application.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "engine/host/web_main_loop.h"
#endif

namespace engine {

namespace {

/// Holds the screen saver off while the game asks for it, and gives it back otherwise.
void ApplyScreenSleep() {
  const bool held = !SDL_IsScreenSaverEnabled();
  if (Application::ScreenNeverSleeps() == held) return;
  // Wanted and actual state differ here, so held means the game no longer asks for it.
  if (held) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

}  // namespace

SdlWindowApp::SdlWindowApp() = default;

SdlWindowApp::~SdlWindowApp() {
  if (_host) _host->runtime().Quit();
  // Built on the host's input, so it goes before the host.
  _input.reset();
  _host.reset();  // the scene goes first, while the systems its components use exist
  _audio.reset();
  _window.reset();
  if (_sdlStarted) SDL_Quit();
}

bool SdlWindowApp::Open(const Settings& settings) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("cannot start the window system: ") + SDL_GetError());
    return false;
  }
  // Set before the window is tried, so the destructor shuts SDL down even when no window opens.
  _sdlStarted = true;
  _window = SdlRenderBackend::OpenWindow(settings.title, settings.width, settings.height);
  if (!_window) return false;
  _audio = SdlAudioBackend::OpenOrSilent();
  _host = std::make_unique<EngineHost>(
      EngineSetup{.clock = std::make_unique<RealClock>(settings.localStart),
                  .store = settings.store,
                  .audio = _audio.get(),
                  .drawing = _window.get()});
  _input = std::make_unique<SdlInput>(_host->input());
  _window->SetScreenMappingListener(
      [input = _input.get()](const ScreenMapping& mapping) { input->SetScreenMapping(mapping); });
  return true;
}

bool SdlWindowApp::Step(double& last, const std::function<bool()>& stop) {
  bool running = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Only noted: the queue is still drained and one last frame runs.
    if (event.type == SDL_QUIT) running = false;
    _window->HandleEvent(event);
    _input->HandleEvent(event);
  }
  Runtime& runtime = _host->runtime();
  const double now = runtime.clock().RealSeconds();
  runtime.Frame(static_cast<float>(now - last));
  last = now;
  ApplyScreenSleep();
  return running && !(stop && stop());
}

void SdlWindowApp::Run(const std::function<bool()>& stop) {
  double last = _host->runtime().clock().RealSeconds();
#ifdef __EMSCRIPTEN__
  // The page's frames are the browser's: it calls each one, paced by its display.
  RunBrowserMainLoop([this, stop, last]() mutable { return Step(last, stop); });
#else
  const Clock& clock = _host->runtime().clock();
  for (bool running = true; running;) {
    const double start = clock.RealSeconds();
    running = Step(last, stop);
    const int rate = Application::TargetFrameRate();
    if (!_window->vsync() && rate > 0) {
      // At rate 60 a frame that took 5 ms leaves about 11.67 ms, cut to a sleep of 11.
      const double spare = 1.0 / rate - (clock.RealSeconds() - start);
      if (spare > 0) SDL_Delay(static_cast<Uint32>(spare * 1000));
    }
  }
#endif
}

}  // namespace engine
