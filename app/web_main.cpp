// Ringfall in the browser: the window mode in the page's canvas, its content and fonts packed
// with the page, its saved state in the browser's storage (mounted at /save by web/pre.js).
#include "app/game_start.h"
#include "app/modes.h"
#include "engine/store/data_dir.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/core/content_catalog.h"

#include <cstdlib>
#include <emscripten/emscripten.h>
#include <iostream>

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

int main() {
  ::setenv("RINGFALL_CONTENT_DIR", "/content", 0);
  // Held for the page's life: the window's loop runs on after main has handed it to the browser.
  static game::ContentCatalog content;
  if (!app::LoadGameContent(content, std::cerr)) return 2;
  static std::unique_ptr<engine::SqliteKeyValueStore> store = engine::SqliteKeyValueStore::Open(
      std::filesystem::path(kSaveDir) / engine::DataDir::kStoreFileName);
  if (!store) return 1;
  gStore = store.get();
  store->OnDurableWrite([] { EM_ASM(Module['syncSavedState']()); });
  static app::Options options;
  return app::RunWindow(options, content, *store);
}
