#pragma once

#include <string>

namespace engine {

/// The game's saved state: named values that outlive the program. A key holds one int, float or
/// string; writing it again with another type replaces the value and its type. Every write is
/// visible to the next read at once. Calls come from one thread at a time.
class KeyValueStore {
 public:
  KeyValueStore() = default;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  virtual ~KeyValueStore() = default;

  /// True when the key holds a value of any type.
  virtual bool HasKey(const std::string& key) const = 0;

  /// The value of the key, or defaultValue when the key is absent or holds another type.
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key,
                                const std::string& defaultValue = "") const = 0;

  /// Stores the value under the key, replacing any earlier value of any type. Any key is
  /// allowed, the empty one included; strings are bytes (UTF-8 by convention).
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;

  /// Removes the key; an absent key is left as it is.
  virtual void DeleteKey(const std::string& key) = 0;
  /// Removes every key.
  virtual void DeleteAll() = 0;

  /// Tries once, without waiting, to write the changes that wait to be written; true when none
  /// is left. A store that writes every change as it is made has none waiting.
  virtual bool Flush() { return true; }
};

}  // namespace engine
