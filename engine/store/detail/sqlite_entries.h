#pragma once

#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine::detail {

/// Every store file, and every copy of one, is opened with these flags.
inline constexpr int kStoreOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW;

/// SQLite keeps these next to a store file; they belong to it when it is moved or removed.
inline constexpr std::array<const char*, 3> kSideFileSuffixes = {"-wal", "-shm", "-journal"};

/// `file` with `suffix` added to its name.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix);

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// Opens a store file with kStoreOpenFlags; the handle comes back even when opening fails, to
/// read the error from.
int OpenDb(const std::filesystem::path& file, Db& db);

/// Prepares fixed SQL, to be run many times; nothing from a key or value is ever part of it.
int Prepare(sqlite3* db, const char* sql, Statement& statement);

/// A saved value.
using StoredValue = std::variant<int, float, std::string>;

/// The type numbers the entries table keeps: a StoredValue's index + 1.
enum EntryType : int { kIntEntry = 1, kFloatEntry = 2, kStringEntry = 3 };

/// The columns of the entries table, in the order the game reads and writes them.
inline constexpr const char* kEntryColumns = "key, type, int_value, real_value, text_value";

/// Reads the entry whose columns (kEntryColumns) start at column `first` of the row; nothing for
/// a row this version cannot have written.
std::optional<std::pair<std::string, StoredValue>> ReadEntry(sqlite3_stmt* row, int first);

/// What could still be read out of a damaged store file.
struct Salvage {
  std::map<std::string, StoredValue> values;
  /// How many values the file held, when that could be told (it may exceed what was read).
  std::optional<std::size_t> held;
};

/// Reads every entry of the store file `damaged` that still reads, row by row through SQLite,
/// skipping the rows that fail. The file and its side files are left as they are: the reading
/// runs on a copy named `scratch`, removed afterwards. A file whose header no longer reads is
/// read again with the header rebuilt for each page size SQLite allows. A file far larger than
/// any store the game writes is not read.
Salvage SalvageEntries(const std::filesystem::path& damaged, const std::filesystem::path& scratch);

}  // namespace engine::detail
