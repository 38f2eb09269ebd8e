// Ringfall: the program. A window by default; --headless or --screenshot run without one.
#include "app/check_content.h"
#include "app/game_start.h"
#include "app/modes.h"
#include "app/options.h"
#include "app/saved_state.h"
#include "game/core/content_catalog.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "ringfall: %s\n", error.c_str());
    return 2;
  }
  // Answered before any content is read, so the help works without a content folder.
  if (options.help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
  // The check does its own load: the problems it lists go to standard output and exit with 1,
  // while the same problems in a run that plays exit with 2.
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

  // Stays in main until the run returns, since `store` refers to what it holds.
  app::SavedState saved;
  if (!app::OpenSavedState(options, saved)) return 1;
  engine::KeyValueStore& store = *saved.store;
  // Must come before the run: StartGame takes from --level only that it opens in gameplay, and
  // which level is played comes from `store`.
  if (!app::ApplyLevelOption(options, content, store, error)) {
    std::fprintf(stderr, "ringfall: %s\n", error.c_str());
    return 2;
  }
  const bool headless = options.headless || options.screenshot;
  return headless ? app::RunHeadless(options, content, store)
                  : app::RunWindow(options, content, store);
}
