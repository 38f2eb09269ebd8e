#pragma once

#include "app/options.h"

namespace engine {
class KeyValueStore;
class SdlWindowApp;
}  // namespace engine

namespace game {
class ContentCatalog;
}

namespace app {

/// Opens `window` for the game on the saved state `store` and starts the game in it (the boot
/// scene first); `content` is loaded; `desktop` as in `Entry`. False, with one logged line, when
/// the window does not open.
bool OpenWindow(engine::SdlWindowApp& window, const Options& options,
                const game::ContentCatalog& content, engine::KeyValueStore& store, bool desktop);

/// The game in a window, the mouse as the finger, until the window is closed (or the frames or
/// seconds asked for have run), on the saved state `store`. `content` is loaded. Returns the
/// process exit code.
int RunWindow(const Options& options, const game::ContentCatalog& content,
              engine::KeyValueStore& store);

/// The game without a window on a fake clock: the same frames for the same seed and script.
/// With a screenshot file, frames are drawn offscreen and the last one is written as a PNG.
/// Plays on `store` (the program's fresh in-memory one unless --data-dir).
int RunHeadless(const Options& options, const game::ContentCatalog& content,
                engine::KeyValueStore& store);

}  // namespace app
