#include "app/saved_state.h"

#include "engine/core/log.h"
#include "engine/store/data_dir.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

bool OpenSavedState(Options& options, SavedState& saved) {
  const bool headless = options.headless || options.screenshot;
  if (headless && !options.dataDir) {
    saved.store = std::make_unique<engine::MemoryKeyValueStore>();
    return true;
  }
  const fs::path dataDir = engine::DataDir::Resolve(options.dataDir);
  std::string error;
  if (!engine::DataDir::Ensure(dataDir, error)) {
    engine::Log::Error(error);
    return false;
  }
  // The store is opened by the folder's real path: its file is never followed through a
  // symbolic link, while the folder itself may be reached through one.
  std::error_code real;
  const fs::path folder = fs::canonical(dataDir, real);
  if (real) {
    engine::Log::Error("Cannot read data folder " + dataDir.string() + ": " + real.message());
    return false;
  }

  engine::FolderLockAttempt locking = engine::FolderLock::TryTake(folder);
  if (!locking.error.empty()) {
    engine::Log::Error(locking.error);
    return false;
  }
  if (locking.busy) {
    const std::string holder =
        locking.holderPid > 0 ? " (pid " + std::to_string(locking.holderPid) + ")" : "";
    const std::string inUse =
        "Data folder " + dataDir.string() + " is in use by another copy of the game" + holder;
    if (!options.tempIfLocked) {
      engine::Log::Error(inUse + "; close it, or add --if-locked temp to play on a fresh " +
                         "temporary state");
      return false;
    }
    engine::Log::Warning(inUse + "; playing on a fresh temporary state, which is not kept");
    options.dataDir.reset();
    saved.store = std::make_unique<engine::MemoryKeyValueStore>();
    return true;
  }
  saved.lock = std::move(locking.lock);
  saved.store = engine::SqliteKeyValueStore::Open(folder / engine::DataDir::kStoreFileName);
  if (!saved.store) {
    saved.lock.reset();
    return false;
  }
  // The folder the saved state is kept in, for what lives beside it (the analytics file).
  options.dataDir = dataDir;
  return true;
}

}  // namespace app
