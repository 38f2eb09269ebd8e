/*
 * Keeps the values in one hash map from key to variant, so a key has one value of one type at a
 * time. The typed getters share Get, which falls back to the caller's default when the key is
 * absent or the stored type differs. The setters overwrite whatever the key held, so a later read
 * with the old type gets the default.
 */
#include "engine/store/memory_key_value_store.h"

#include "engine/core/log.h"

namespace engine {

namespace {
// The names follow the order of the alternatives in Value, so both must change together: index 1
// gives "float".
const char* TypeName(std::size_t variantIndex) {
  static const char* const kNames[] = {"int", "float", "string"};
  return variantIndex < 3 ? kNames[variantIndex] : "unknown";
}
}  // namespace

template <typename T>
T MemoryKeyValueStore::Get(const std::string& key, const T& defaultValue) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return defaultValue;
  // Nothing is converted: an int 3 asked for through GetFloat gives the default, not 3.0f.
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  // Asking with the wrong type is allowed (the game may change a key's type between versions),
  // so it is worth a debug line only.
  if (Log::Level() <= LogLevel::Debug) {
    // The temporary Value is built only to learn the index of T.
    Log::Debug("Store key \"" + key + "\" holds a " + TypeName(found->second.index()) +
               ", asked for a " + TypeName(Value(defaultValue).index()) + "; returned the default");
  }
  return defaultValue;
}

bool MemoryKeyValueStore::HasKey(const std::string& key) const { return _values.contains(key); }

int MemoryKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  return Get(key, defaultValue);
}

float MemoryKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  return Get(key, defaultValue);
}

std::string MemoryKeyValueStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
  return Get(key, defaultValue);
}

void MemoryKeyValueStore::SetInt(const std::string& key, int value) {
  _values.insert_or_assign(key, value);
}

void MemoryKeyValueStore::SetFloat(const std::string& key, float value) {
  _values.insert_or_assign(key, value);
}

void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) {
  _values.insert_or_assign(key, value);
}

void MemoryKeyValueStore::DeleteKey(const std::string& key) { _values.erase(key); }

void MemoryKeyValueStore::DeleteAll() { _values.clear(); }

}  // namespace engine
