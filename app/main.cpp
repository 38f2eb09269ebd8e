// Ringfall: the program. For now the engine runs headless; the window comes with the drawing layer.
#include "app/options.h"
#include "engine/core/log.h"
#include "engine/runtime/headless_driver.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/data_dir.h"
#include "engine/store/sqlite_key_value_store.h"

#include <cstdio>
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

  const std::filesystem::path dataDir = engine::DataDir::Resolve(options.dataDir);
  if (dataDir.empty()) {
    std::fprintf(stderr, "ringfall: no home folder to keep the saved state in; use --data-dir\n");
    return 1;
  }
  if (!engine::DataDir::Ensure(dataDir, error)) {
    std::fprintf(stderr, "ringfall: %s\n", error.c_str());
    return 1;
  }
  auto store = engine::SqliteKeyValueStore::Open(dataDir / engine::DataDir::kStoreFileName);
  if (!store) return 1;

  if (!options.headless) {
    engine::Log::Info("the game window is not built yet; running headless");
  }
  engine::HeadlessDriver driver;
  engine::SceneManager::RegisterScene(0, "Boot", [](engine::Scene&) {});
  engine::SceneManager::LoadScene(0);

  const double seconds = options.seconds.value_or(options.frames ? 0.0 : 2.0);
  if (options.frames) driver.RunFrames(*options.frames);
  if (seconds > 0) driver.RunSeconds(seconds);
  driver.runtime().Quit();
  engine::Log::Info("ran " + std::to_string(engine::Time::FrameCount()) +
                    " frames; saved state in " + store->File().string());
  return 0;
}
