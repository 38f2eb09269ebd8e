#include "engine/store/player_prefs.h"

#include "engine/core/log.h"
#include "engine/store/memory_key_value_store.h"

namespace engine {

namespace {
KeyValueStore* gActive = nullptr;

KeyValueStore& Store() {
  if (gActive) return *gActive;
  static MemoryKeyValueStore fallback;
  static bool told = false;
  if (!told) {
    told = true;
    Log::Error("no saved-state store is active; this run's saved values stay in memory");
  }
  return fallback;
}
}  // namespace

void PlayerPrefs::SetActive(KeyValueStore* store) { gActive = store; }
KeyValueStore* PlayerPrefs::Active() { return gActive; }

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
