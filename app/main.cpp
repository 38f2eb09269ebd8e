// Ringfall: the program. A window by default; --headless or --screenshot run without one.
#include "app/check_content.h"
#include "app/game_start.h"
#include "app/modes.h"
#include "app/options.h"
#include "engine/store/data_dir.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/core/content_catalog.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "ringfall: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
  if (options.checkContent) {
    std::filesystem::path contentDir;
    if (!game::ContentCatalog::DefaultDir(contentDir, error)) {
      std::fprintf(stderr, "ringfall: %s\n", error.c_str());
      return 1;
    }
    return app::CheckContent(contentDir);
  }

  // Loaded once; every load of the game scene builds from it.
  game::ContentCatalog content;
  if (!app::LoadGameContent(content, std::cerr)) return 2;

  const bool headless = options.headless || options.screenshot;
  // A headless run starts from a fresh install unless it is given a saved state to use, so the
  // same seed and input always give the same game.
  std::unique_ptr<engine::KeyValueStore> store;
  if (headless && !options.dataDir) {
    store = std::make_unique<engine::MemoryKeyValueStore>();
  } else {
    const std::filesystem::path dataDir = engine::DataDir::Resolve(options.dataDir);
    if (dataDir.empty()) {
      std::fprintf(stderr, "ringfall: no home folder to keep the saved state in; use --data-dir\n");
      return 1;
    }
    if (!engine::DataDir::Ensure(dataDir, error)) {
      std::fprintf(stderr, "ringfall: %s\n", error.c_str());
      return 1;
    }
    store = engine::SqliteKeyValueStore::Open(dataDir / engine::DataDir::kStoreFileName);
    if (!store) return 1;
    // The folder the saved state is kept in, for what lives beside it (the analytics file).
    options.dataDir = dataDir;
  }
  if (!app::ApplyLevelOption(options, content, *store, error)) {
    std::fprintf(stderr, "ringfall: %s\n", error.c_str());
    return 2;
  }
  return headless ? app::RunHeadless(options, content, *store)
                  : app::RunWindow(options, content, *store);
}
