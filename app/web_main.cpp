// Ringfall in the browser: the game's window in the page's canvas, its content and fonts packed
// with the page, its saved state in the browser's storage (mounted at /save by web/pre.js). The
// page's address may carry the program's options (web/pre.js passes them on):
// ringfall.html?level=3&seed=2 runs as `ringfall --level 3 --seed 2`.
#include "app/game_start.h"
#include "app/modes.h"
#include "app/options.h"
#include "engine/platform/sdl_window_app.h"
#include "engine/store/data_dir.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/core/content_catalog.h"
#include "game/play/circle_slot_manager.h"

#include <cstdio>
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <iostream>
#include <memory>
#include <string>

namespace {

/// Where web/pre.js mounts the browser's storage.
constexpr char kSaveDir[] = "/save";

engine::SqliteKeyValueStore* gStore = nullptr;

}  // namespace

/// The saved state as the page's script sees it (the browser test reads the level and the coins).
extern "C" EMSCRIPTEN_KEEPALIVE int ringfall_saved_int(const char* key) {
  return gStore ? gStore->GetInt(key) : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE float ringfall_saved_float(const char* key) {
  return gStore ? gStore->GetFloat(key) : 0.0f;
}
/// The pieces on the board (the page's frame-rate benchmark counts them).
extern "C" EMSCRIPTEN_KEEPALIVE int ringfall_pieces() {
  const game::CircleSlotManager* slots = game::CircleSlotManager::Instance;
  return slots ? static_cast<int>(slots->activeExplodableMultiObjectHandlers.size()) : 0;
}

int main(int argc, char** argv) {
  // Held for the page's life: the window's loop runs on after main has handed it to the browser.
  static app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "ringfall: the page's address: %s\n", error.c_str());
    return 2;
  }
  ::setenv("RINGFALL_CONTENT_DIR", "/content", 0);
  static game::ContentCatalog content;
  if (!app::LoadGameContent(content, std::cerr)) return 2;
  static std::unique_ptr<engine::SqliteKeyValueStore> store = engine::SqliteKeyValueStore::Open(
      std::filesystem::path(kSaveDir) / engine::DataDir::kStoreFileName);
  if (!store) return 1;
  gStore = store.get();
  store->OnDurableWrite([] { EM_ASM(Module['syncSavedState']()); });
  if (!app::ApplyLevelOption(options, content, *store, error)) {
    std::fprintf(stderr, "ringfall: %s\n", error.c_str());
    return 2;
  }
  // Not the player's desktop: the page opens no programs, and its network is the page's origin.
  static engine::SdlWindowApp window;
  if (!app::OpenWindow(window, options, content, *store, false)) return 1;
  window.Run(nullptr);
  return 0;
}
