#include "app/game_start.h"
#include "app/modes.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/game_scene.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace app {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
/// A window may show the screen larger than 540 x 960, so pieces are baked finer than headless.
constexpr int kSpriteBakePixels = 192;
}  // namespace

int RunWindow(const Options& options, const game::ContentCatalog& content) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("cannot start the window system: ") + SDL_GetError());
    return 1;
  }
  {
    auto window = engine::SdlRenderBackend::OpenWindow("Ringfall", game::kReferenceScreen.width,
                                                       game::kReferenceScreen.height);
    if (!window) {
      SDL_Quit();
      return 1;
    }
    engine::Runtime runtime(std::make_unique<engine::RealClock>());
    engine::PhysicsWorld physics;
    runtime.AddSystem(&physics);
    engine::InputSystem input(runtime);
    engine::SdlInput sdlInput(input);
    engine::UISystem ui(runtime);  // after the input, whose touch it routes
    window->SetScreenMappingListener(
        [&sdlInput](const engine::ScreenMapping& mapping) { sdlInput.SetScreenMapping(mapping); });
    engine::RenderSystem render(runtime, window.get());
    auto audio = engine::SdlAudioBackend::OpenOrSilent();
    engine::AudioBackend::SetActive(audio.get());

    StartGame(options, content, kSpriteBakePixels);

    const double limitSeconds = options.seconds.value_or(0);
    double last = runtime.clock().RealSeconds();
    for (bool running = true; running;) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) running = false;
        window->HandleEvent(event);
        sdlInput.HandleEvent(event);
      }
      const double now = runtime.clock().RealSeconds();
      runtime.Frame(static_cast<float>(now - last));
      last = now;
      if (options.frames &&
          engine::Time::FrameCount() >= static_cast<std::uint64_t>(*options.frames))
        running = false;
      if (limitSeconds > 0 && now >= limitSeconds) running = false;
      if (!window->vsync()) {
        const double spare = kFrameSeconds - (runtime.clock().RealSeconds() - now);
        if (spare > 0) SDL_Delay(static_cast<Uint32>(spare * 1000));
      }
    }
    runtime.Quit();
    runtime.Shutdown();  // the scene goes first, while the systems its components use exist
    runtime.RemoveSystem(&physics);
    engine::AudioBackend::SetActive(nullptr);
  }
  SDL_Quit();
  return 0;
}

}  // namespace app
