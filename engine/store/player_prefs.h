#pragma once

#include <string>

namespace engine {

class KeyValueStore;

/// The saved player state as the game reaches it: the five operations on the active store.
/// The program makes the store active at start (SQLite in the data folder); tests make an
/// in-memory one active. With none active, values live in memory for the run and one error
/// says so.
class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  /// The store the operations act on; the caller keeps it alive while it is active.
  static void SetActive(KeyValueStore* store);
  static KeyValueStore* Active();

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
