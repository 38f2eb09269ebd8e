#pragma once

#include "engine/store/key_value_store.h"
#include "engine/store/memory_key_value_store.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// A store kept in one SQLite file. Each Set or Delete is written and synced to the file before
/// it returns, so an acknowledged write survives the process being killed; a write can take a
/// few milliseconds (and up to 5 s while another process holds the file), so do not write every
/// frame. Reads come from memory. The file and its side files are readable by the owner only.
class SqliteKeyValueStore final : public KeyValueStore {
 public:
  /// Opens the store in `file`, creating it when absent. The folder must exist.
  /// A file that is damaged, holds something else or was written by a newer version of the game
  /// is moved aside to `<file>.damaged-<unix seconds>` (with its side files), one warning says
  /// so, and a fresh empty store is started in its place.
  /// Returns nullptr, after logging an error naming the file, when the file cannot be opened
  /// (missing folder, no permission, file locked by another process for more than 5 s, ...).
  /// Open a file once at a time: a second store on the same file would not see this one's writes.
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file);

  ~SqliteKeyValueStore() override;

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = "") const override;

  /// When the file cannot be written (disk full, file removed, ...) an error is logged once per
  /// run of failures and the value is kept in memory only, until the store is closed.
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  /// The file given to Open.
  const std::filesystem::path& File() const { return _file; }

  /// Called after each write that has reached the file, on the thread that wrote it; the page
  /// copies the file to the browser's lasting storage then.
  void OnDurableWrite(std::function<void()> listener) { _onDurableWrite = std::move(listener); }

 private:
  struct Connection;

  explicit SqliteKeyValueStore(std::filesystem::path file);
  void ReportWrite(const std::optional<std::string>& error, const char* action,
                   const std::string* key);

  std::filesystem::path _file;
  std::unique_ptr<Connection> _connection;
  MemoryKeyValueStore _cache;
  bool _writeFailing = false;
  std::function<void()> _onDurableWrite;
};

}  // namespace engine
