#include "engine/store/detail/sqlite_entries.h"

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace engine::detail {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, const char* suffix) { return file.string() + suffix; }

int OpenDb(const fs::path& file, Db& db) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, kStoreOpenFlags, nullptr);
  db.reset(raw);
  return rc;
}

int Prepare(sqlite3* db, const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  return rc;
}

namespace {

std::optional<std::string> TextColumn(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  if (!text) return std::nullopt;
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

}  // namespace

std::optional<std::pair<std::string, StoredValue>> ReadEntry(sqlite3_stmt* row, int first) {
  std::optional<std::string> key = TextColumn(row, first);
  if (!key) return std::nullopt;
  const int intColumn = first + 2;
  const int realColumn = first + 3;
  const int textColumn = first + 4;
  switch (sqlite3_column_int(row, first + 1)) {
    case kIntEntry: {
      if (sqlite3_column_type(row, intColumn) != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 value = sqlite3_column_int64(row, intColumn);
      if (value < INT_MIN || value > INT_MAX) return std::nullopt;
      return std::pair{std::move(*key), StoredValue(static_cast<int>(value))};
    }
    case kFloatEntry: {
      // SQLite stores NaN as NULL.
      const int type = sqlite3_column_type(row, realColumn);
      if (type == SQLITE_NULL) {
        return std::pair{std::move(*key), StoredValue(std::numeric_limits<float>::quiet_NaN())};
      }
      if (type != SQLITE_FLOAT) return std::nullopt;
      const double value = sqlite3_column_double(row, realColumn);
      if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::nullopt;
      return std::pair{std::move(*key), StoredValue(static_cast<float>(value))};
    }
    case kStringEntry: {
      std::optional<std::string> text = TextColumn(row, textColumn);
      if (!text) return std::nullopt;
      return std::pair{std::move(*key), StoredValue(std::move(*text))};
    }
    default:
      return std::nullopt;
  }
}

namespace {

// Steps through the rows until the statement ends or a row fails to read; `take` returns false
// to stop early, where the rows from there on were read already. True when nothing failed.
template <typename Take>
bool Scan(sqlite3_stmt* statement, Take take) {
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (!take(statement)) return true;
  }
  return rc == SQLITE_DONE;
}

Salvage ReadEntries(sqlite3* db) {
  Salvage salvage;
  std::set<std::string> known;  // keys that have a row or an index entry
  std::set<sqlite3_int64> rowsRead;
  auto take = [&](sqlite3_stmt* row) {  // columns: rowid, then kEntryColumns
    rowsRead.insert(sqlite3_column_int64(row, 0));
    if (std::optional<std::string> key = TextColumn(row, 1)) known.insert(std::move(*key));
    if (auto entry = ReadEntry(row, 1)) {
      salvage.values.insert_or_assign(std::move(entry->first), std::move(entry->second));
    }
    return true;
  };

  // The table from both ends: a damaged stretch stops each scan, and they meet only when there
  // is none.
  const std::string rows = std::string("SELECT rowid, ") + kEntryColumns + " FROM entries";
  Statement ascending;
  if (Prepare(db, (rows + " ORDER BY rowid").c_str(), ascending) != SQLITE_OK) return salvage;
  bool complete = Scan(ascending.get(), take);
  Statement descending;
  if (!complete && Prepare(db, (rows + " ORDER BY rowid DESC").c_str(), descending) == SQLITE_OK) {
    const sqlite3_int64 last = rowsRead.empty() ? INT64_MIN : *rowsRead.rbegin();
    complete = Scan(descending.get(), [&](sqlite3_stmt* row) {
      return sqlite3_column_int64(row, 0) > last && take(row);
    });
  }

  // The key index lives on pages of its own: it names the rows between the damaged stretches,
  // and each of those is then looked up on its own.
  bool indexComplete = false;
  if (!complete) {
    std::set<std::pair<std::string, sqlite3_int64>> indexed;
    auto takeKey = [&](sqlite3_stmt* row) {
      std::optional<std::string> key = TextColumn(row, 0);
      if (!key) return true;
      known.insert(*key);
      return indexed.emplace(std::move(*key), sqlite3_column_int64(row, 1)).second;
    };
    const std::string keys =
        "SELECT key, rowid FROM entries INDEXED BY sqlite_autoindex_entries_1 ORDER BY key";
    Statement keysAscending;
    Statement keysDescending;
    if (Prepare(db, keys.c_str(), keysAscending) == SQLITE_OK) {
      indexComplete = Scan(keysAscending.get(), takeKey) ||
                      (Prepare(db, (keys + " DESC").c_str(), keysDescending) == SQLITE_OK &&
                       Scan(keysDescending.get(), takeKey));
    }
    Statement byRowid;
    if (Prepare(db, (rows + " WHERE rowid = ?1").c_str(), byRowid) == SQLITE_OK) {
      for (const auto& [key, rowid] : indexed) {
        if (rowsRead.contains(rowid)) continue;
        sqlite3_bind_int64(byRowid.get(), 1, rowid);
        if (sqlite3_step(byRowid.get()) == SQLITE_ROW) take(byRowid.get());
        sqlite3_reset(byRowid.get());
      }
    }
  }
  if (complete || indexComplete) salvage.held = known.size();
  return salvage;
}

void RemoveStoreFiles(const fs::path& file) {
  std::error_code error;
  fs::remove(file, error);
  for (const char* suffix : kSideFileSuffixes) fs::remove(WithSuffix(file, suffix), error);
}

bool CopyOwnerOnly(const fs::path& from, const fs::path& to) {
  // Made anew, never written through a symbolic link left at `to`.
  std::error_code error;
  fs::remove(to, error);
  fs::copy_file(from, to, fs::copy_options::none, error);
  if (!error) fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, error);
  return !error;
}

// A header as SQLite writes it for an empty file of that page size. The page count is left 0,
// so SQLite takes it from the file's size; the free-page list is dropped, which reading does
// not need.
bool WriteHeader(const fs::path& file, int pageSize, bool wal) {
  std::array<unsigned char, 100> header{};
  std::memcpy(header.data(), "SQLite format 3", 16);
  const int encodedSize = pageSize == 65536 ? 1 : pageSize;
  header[16] = static_cast<unsigned char>(encodedSize >> 8);
  header[17] = static_cast<unsigned char>(encodedSize & 0xff);
  header[18] = header[19] = wal ? 2 : 1;  // file format versions: 2 reads the WAL
  header[21] = 64;                        // payload fractions, fixed by the format
  header[22] = 32;
  header[23] = 32;
  header[43] = 1;  // schema cookie
  header[47] = 4;  // schema format
  header[59] = 1;  // UTF-8
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written =
      ::pwrite(fd, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size());
  ::close(fd);
  return written;
}

Salvage SalvageCopy(const fs::path& damaged, const fs::path& scratch,
                    std::optional<int> rebuiltPageSize) {
  RemoveStoreFiles(scratch);
  if (!CopyOwnerOnly(damaged, scratch)) return {};
  // The WAL holds the latest writes and a hot journal what an unfinished write replaced: both
  // belong to what the file says.
  bool hasWal = false;
  for (const char* suffix : {"-wal", "-journal"}) {
    const fs::path side = WithSuffix(damaged, suffix);
    std::error_code error;
    if (!fs::exists(side, error)) continue;
    if (!CopyOwnerOnly(side, WithSuffix(scratch, suffix))) return {};
    hasWal = hasWal || std::string_view(suffix) == "-wal";
  }
  if (rebuiltPageSize && !WriteHeader(scratch, *rebuiltPageSize, hasWal)) return {};
  Db db;
  if (OpenDb(scratch, db) != SQLITE_OK) return {};
  return ReadEntries(db.get());
}

}  // namespace

Salvage SalvageEntries(const fs::path& damaged, const fs::path& scratch) {
  // No store the game writes comes near this size; copying such a file would only hold up the
  // start.
  constexpr std::uintmax_t kLargestStore = 64u << 20;
  constexpr std::uintmax_t kSmallestPage = 512;
  constexpr int kLargestPage = 65536;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(damaged, error);
  if (error || size > kLargestStore) return {};
  Salvage best = SalvageCopy(damaged, scratch, std::nullopt);
  if (best.values.empty() && !best.held && size >= kSmallestPage) {
    for (int pageSize = kSmallestPage; pageSize <= kLargestPage; pageSize *= 2) {
      Salvage rebuilt = SalvageCopy(damaged, scratch, pageSize);
      if (rebuilt.values.size() > best.values.size()) best = std::move(rebuilt);
    }
  }
  RemoveStoreFiles(scratch);
  return best;
}

}  // namespace engine::detail
