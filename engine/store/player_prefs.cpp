/*
 * Forwards the static calls to a store found through the current engine's context. Reads and
 * writes go through Store(), which picks the given store or the in-memory fallback, while SetStore
 * and store() touch only the given pointer.
 */
#include "engine/store/player_prefs.h"

#include "engine/core/log.h"
#include "engine/runtime/engine_context.h"
#include "engine/store/memory_key_value_store.h"

namespace engine {

namespace {
/// An engine's saved state: the store given, or one in memory for the run.
struct StoreState {
  KeyValueStore* given = nullptr;
  MemoryKeyValueStore fallback;
  // Never cleared, so the error is logged once per state even if a store is given and later taken
  // away.
  bool told = false;
};

StoreState& State() { return EngineContext::Current().Get<StoreState>(); }

KeyValueStore& Store() {
  StoreState& state = State();
  if (state.given) return *state.given;
  if (!state.told) {
    state.told = true;
    Log::Error("no saved-state store is given; this run's saved values stay in memory");
  }
  return state.fallback;
}
}  // namespace

// Values already in the fallback are not copied to the new store; they show again after
// SetStore(nullptr).
void PlayerPrefs::SetStore(KeyValueStore* store) { State().given = store; }
// Gives nullptr rather than the fallback when no store is set, and logs nothing.
KeyValueStore* PlayerPrefs::store() { return State().given; }

bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Store().SetString(key, value);
}
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

}  // namespace engine
