/*
 * Opens the game's window and starts the game on that window's host; for a run from the desktop it
 * also drives the loop until a frame or time limit is met.
 */
#include "app/game_start.h"
#include "app/modes.h"
#include "engine/platform/sdl_window_app.h"
#include "engine/time/time.h"
#include "game/scenes/game_scene.h"

namespace app {

namespace {
/// A window may show the screen larger than 540 x 960, so pieces are baked finer than headless.
constexpr int kSpriteBakePixels = 192;
}  // namespace

bool OpenWindow(engine::SdlWindowApp& window, const Options& options,
                const game::ContentCatalog& content, engine::KeyValueStore& store, bool desktop) {
  if (!window.Open({.title = "Ringfall",
                    .width = game::kReferenceScreen.width,
                    .height = game::kReferenceScreen.height,
                    .store = &store,
                    .localStart = options.clock})) {
    return false;
  }
  // Starting needs the window's host, so it comes only after Open has succeeded.
  StartGame(options, content, kSpriteBakePixels,
            {.host = &window.host(), .boot = true, .desktop = desktop});
  return true;
}

int RunWindow(const Options& options, const game::ContentCatalog& content,
              engine::KeyValueStore& store) {
  engine::SdlWindowApp window;
  if (!OpenWindow(window, options, content, store, true)) return 1;
  // An absent limit becomes 0, which the check below takes as no limit, as it does a negative one.
  const double limitSeconds = options.seconds.value_or(0);
  engine::Runtime& runtime = window.host().runtime();
  window.Run([&] {
    // Unlike the seconds, a frame limit of 0 counts as set and is met at the first check.
    if (options.frames &&
        engine::Time::FrameCount() >= static_cast<std::uint64_t>(*options.frames)) {
      return true;
    }
    return limitSeconds > 0 && runtime.clock().RealSeconds() >= limitSeconds;
  });
  return 0;
}

}  // namespace app
