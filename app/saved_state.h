#pragma once

#include "app/options.h"
#include "engine/store/folder_lock.h"
#include "engine/store/key_value_store.h"

#include <memory>
#include <optional>

namespace app {

/// The saved state a run plays on, with the lock on its data folder while the run writes there.
struct SavedState {
  /// Declared before the store, so that it is let go only once the store is closed.
  std::optional<engine::FolderLock> lock;
  std::unique_ptr<engine::KeyValueStore> store;
};

/// Opens the saved state the options ask for. A headless run without --data-dir plays on a fresh
/// in-memory state, so the same seed and input always give the same game. Every other run keeps
/// the player's state in the data folder (--data-dir, else the XDG one; see engine::DataDir),
/// which it first locks for the whole run: one copy of the game writes a folder at a time. When
/// another copy holds it, the run fails naming the folder and that copy's pid, or, with
/// --if-locked temp, plays on a fresh in-memory state and writes nothing to the folder. On
/// success `options.dataDir` is the folder written to (none for an in-memory state). Returns
/// false after logging one line that says why.
bool OpenSavedState(Options& options, SavedState& saved);

}  // namespace app
