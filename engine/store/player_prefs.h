#pragma once

#include <string>

namespace engine {

class KeyValueStore;

/// The saved player state as the game reaches it: the operations on the engine's store. The
/// program gives its engine the store at start (SQLite in the data folder); tests give an
/// in-memory one. With none, values live in memory for the run and one error says so.
class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  /// The store the current engine's operations act on; the caller keeps it alive while it is
  /// in use. nullptr: none.
  static void SetStore(KeyValueStore* store);
  static KeyValueStore* store();

  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteAll();
};

}  // namespace engine
