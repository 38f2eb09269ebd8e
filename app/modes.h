#pragma once

#include "app/options.h"

namespace engine {
class KeyValueStore;
}

namespace game {
class ContentCatalog;
}

namespace app {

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
