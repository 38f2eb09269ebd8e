#pragma once

#include "engine/store/key_value_store.h"
#include "engine/store/memory_key_value_store.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

namespace detail {
struct Salvage;
}

/// A store kept in one SQLite file. Reads come from memory. The file and its side files are
/// readable by the owner only.
///
/// Writes never wait for a file another program holds. A write is acknowledged once it has reached
/// the file: synced, so that it survives the process being killed. Each Set or Delete tries to
/// write at once, and when the file can take it (the usual case) it is acknowledged before the call
/// returns; a write costs a disk sync, so do not write every frame. When the file cannot take it --
/// another program holds it locked, the disk is full -- the call returns at once and the change
/// waits in memory: reads see it at once, and the waiting changes are written together, in the
/// order they were made, at the next Set or Delete, at Flush and when the store is closed. Closing
/// waits up to two seconds for a locked file, then logs what it could not write. A write that is
/// still waiting (PendingWrites() > 0) is not acknowledged and is lost if the process is killed.
class SqliteKeyValueStore final : public KeyValueStore {
 public:
  /// Opens the store in `file`, creating it when absent. The folder must exist. Neither the file
  /// nor its side files are followed through a symbolic link, and no folder on its path may be
  /// one either: give the folder's real path. A new store is built in full as `<file>.new` and
  /// then moved into place, so a store file of 0 bytes is never one the game made: it is one
  /// whose content was lost.
  /// A file that is damaged, empty, holds something else or was written by a newer version of
  /// the game is moved aside to `<file>.damaged-<unix seconds>` (with its side files), and a
  /// fresh store is started in its place with every value that still reads from the file. One
  /// warning names the file, where it went and how many values were recovered (of how many,
  /// when that can be told).
  /// Returns nullptr, after logging an error naming the file, when the file cannot be opened
  /// (missing folder, no permission, file locked by another process for more than 5 s, ...).
  /// Open a file once at a time: a second store on the same file would not see this one's writes.
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file);

  /// Writes what waits, waiting up to two seconds for a locked file; logs an error naming the
  /// keys whose changes are lost when that is not enough.
  ~SqliteKeyValueStore() override;

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = "") const override;

  /// When the file cannot take the change, one error is logged per run of failures and the
  /// change waits in memory (see above).
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  bool Flush() override;
  /// How many changes wait in memory to be written (a change per key, the removal of every key
  /// counting as one).
  std::size_t PendingWrites() const;

  /// The file given to Open.
  const std::filesystem::path& File() const { return _file; }

  /// Called after each write that has reached the file, on the thread that wrote it; the page
  /// copies the file to the browser's lasting storage then.
  void OnDurableWrite(std::function<void()> listener) { _onDurableWrite = std::move(listener); }

 private:
  struct Connection;

  explicit SqliteKeyValueStore(std::filesystem::path file);
  // A value, or nothing for a removed key.
  void Change(const std::string& key, std::optional<std::variant<int, float, std::string>> value,
              const char* action);
  bool WritePending(const char* action, const std::string* key);
  void AdoptSalvage(detail::Salvage& salvage);

  std::filesystem::path _file;
  std::unique_ptr<Connection> _connection;
  MemoryKeyValueStore _cache;
  bool _writeFailing = false;
  std::function<void()> _onDurableWrite;
};

}  // namespace engine
