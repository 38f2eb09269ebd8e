#include "engine/store/sqlite_key_value_store.h"

#include "engine/core/log.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 5000;
constexpr mode_t kFileMode = 0600;
// SQLite keeps these next to the file; they belong to it when it is moved or tightened.
constexpr std::array<const char*, 3> kSideFileSuffixes = {"-wal", "-shm", "-journal"};

enum ValueType : int { kIntType = 1, kFloatType = 2, kStringType = 3 };

// real_value has no declared type on purpose: a REAL column stores whole floats as integers and
// so loses the sign of -0.0. SQLite stores NaN as NULL; a float row with NULL reads back as NaN.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
    " int_value INTEGER, real_value, text_value TEXT);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr std::array<const char*, 5> kColumns = {"key", "type", "int_value", "real_value",
                                                 "text_value"};

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct Handles {
  // Declared first so that it is closed after the statements.
  Db db;
  Statement upsert;
  Statement deleteKey;
  Statement deleteAll;
};

enum class Outcome { Ok, Damaged, Failed };

struct Attempt {
  Outcome outcome = Outcome::Failed;
  std::string reason;
  Handles handles;
};

Attempt Failure(Outcome outcome, std::string reason) { return {outcome, std::move(reason), {}}; }

// Not-a-database and corruption mean the file's content is bad; every other error (locked,
// no permission, I/O) says nothing about the content, so the file must be left where it is.
Attempt SqliteFailure(sqlite3* db, int rc, const char* during) {
  const bool damaged = (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
  return Failure(damaged ? Outcome::Damaged : Outcome::Failed,
                 std::string(during) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

std::string ErrnoMessage() { return std::error_code(errno, std::generic_category()).message(); }

fs::path WithSuffix(const fs::path& file, const char* suffix) { return file.string() + suffix; }

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

void TightenSideFiles(const fs::path& file) {
  // SQLite gives side files the mode of the main file; this only repairs older, looser ones.
  for (const char* suffix : kSideFileSuffixes) {
    const fs::path side = WithSuffix(file, suffix);
    struct stat info {};
    if (::stat(side.c_str(), &info) == 0 && (info.st_mode & 0777) != kFileMode) {
      ::chmod(side.c_str(), kFileMode);
    }
  }
}

// Creates the file owner-only before SQLite sees it: SQLite would create it 0644, and the side
// files copy the main file's mode. Also turns away a file that is not SQLite's at all before
// SQLite opens it, because SQLite would delete the side files that belong to it.
Attempt PrepareFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
  if (fd < 0) return Failure(Outcome::Failed, ErrnoMessage());
  static constexpr char kMagic[] = "SQLite format 3";  // with its '\0', the first 16 bytes
  constexpr off_t kHeaderSize = 100;
  Attempt attempt;
  attempt.outcome = Outcome::Ok;
  struct stat info {};
  char magic[sizeof kMagic] = {};
  if (::fstat(fd, &info) != 0) {
    attempt = Failure(Outcome::Failed, ErrnoMessage());
  } else if (!S_ISREG(info.st_mode)) {
    attempt = Failure(Outcome::Failed, "not a regular file");
  } else if ((info.st_mode & 0777) != kFileMode && ::fchmod(fd, kFileMode) != 0) {
    attempt = Failure(Outcome::Failed, "cannot make it owner-only: " + ErrnoMessage());
  } else if (info.st_size > 0 &&
             (info.st_size < kHeaderSize ||
              ::pread(fd, magic, sizeof magic, 0) != static_cast<ssize_t>(sizeof magic) ||
              std::memcmp(magic, kMagic, sizeof magic) != 0)) {
    attempt = Failure(Outcome::Damaged, "not a database file");
  }
  ::close(fd);
  if (attempt.outcome == Outcome::Ok) TightenSideFiles(file);
  return attempt;
}

struct QueryResult {
  int rc = SQLITE_OK;
  bool hasRow = false;
  std::string text;  // first column of the first row
};

// For fixed SQL only: nothing from a key or value is ever part of it.
QueryResult QueryFirst(sqlite3* db, const char* sql) {
  QueryResult result;
  sqlite3_stmt* raw = nullptr;
  result.rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  const Statement statement(raw);
  if (result.rc != SQLITE_OK) return result;
  const int rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    result.hasRow = true;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    result.text = text ? text : "";
  } else if (rc != SQLITE_DONE) {
    result.rc = rc;
  }
  return result;
}

// The check's report can run to many lines under a "*** in database main ***" heading; its first
// problem keeps the warning to one line.
std::string FirstProblem(const std::string& report) {
  std::size_t start = 0;
  while (start < report.size()) {
    const std::size_t end = report.find('\n', start);
    const std::string line = report.substr(start, end - start);
    if (!line.starts_with("***")) return end == std::string::npos ? line : line + " ...";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return report;
}

int Prepare(sqlite3* db, const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  return rc;
}

// Returns an error message for a schema other than the one this version writes.
std::optional<std::string> CheckSchema(sqlite3* db, int version) {
  if (version > kSchemaVersion) {
    return "written by a newer version of the game (schema version " + std::to_string(version) +
           ")";
  }
  if (version < 0) return "unknown schema version " + std::to_string(version);
  if (version == 0) {
    const QueryResult tables = QueryFirst(db, "SELECT count(*) FROM sqlite_master");
    if (tables.rc == SQLITE_OK && tables.text != "0") return "holds tables the game does not know";
    return std::nullopt;
  }
  Statement info;
  if (Prepare(db, "PRAGMA table_info(entries)", info) != SQLITE_OK) return std::nullopt;
  std::size_t column = 0;
  while (sqlite3_step(info.get()) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
    if (column >= kColumns.size() || !name || kColumns[column] != std::string_view(name)) {
      return "unexpected table layout";
    }
    ++column;
  }
  if (column != kColumns.size()) return "unexpected table layout";
  return std::nullopt;
}

// Reads one row into the cache; returns false for a row this version cannot have written.
bool LoadRow(sqlite3_stmt* row, MemoryKeyValueStore& into) {
  const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  if (!keyText) return false;
  const std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  switch (sqlite3_column_int(row, 1)) {
    case kIntType: {
      if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return false;
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (value < INT_MIN || value > INT_MAX) return false;
      into.SetInt(key, static_cast<int>(value));
      return true;
    }
    case kFloatType: {
      const int type = sqlite3_column_type(row, 3);
      if (type == SQLITE_NULL) {
        into.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
        return true;
      }
      if (type != SQLITE_FLOAT) return false;
      const double value = sqlite3_column_double(row, 3);
      if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return false;
      into.SetFloat(key, static_cast<float>(value));
      return true;
    }
    case kStringType: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 4));
      if (!text) return false;
      into.SetString(key,
                     std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 4))));
      return true;
    }
    default:
      return false;
  }
}

Attempt TryOpen(const fs::path& file, MemoryKeyValueStore& into) {
  if (Attempt prepared = PrepareFile(file); prepared.outcome != Outcome::Ok) return prepared;

  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  Db db(raw);  // SQLite hands out a handle to close even when opening fails
  if (openRc != SQLITE_OK) return SqliteFailure(raw, openRc, "open");
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not fold its WAL into it: a damaged file is
  // moved aside as it was found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));

  const QueryResult check = QueryFirst(raw, "PRAGMA quick_check");
  if (check.rc != SQLITE_OK) return SqliteFailure(raw, check.rc, "integrity check");
  if (check.text != "ok") {
    return Failure(Outcome::Damaged, "integrity check: " + FirstProblem(check.text));
  }

  const QueryResult version = QueryFirst(raw, "PRAGMA user_version");
  if (version.rc != SQLITE_OK) return SqliteFailure(raw, version.rc, "reading the schema version");
  const int schemaVersion = std::atoi(version.text.c_str());
  if (auto wrong = CheckSchema(raw, schemaVersion)) return Failure(Outcome::Damaged, *wrong);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));

  const QueryResult journal = QueryFirst(raw, "PRAGMA journal_mode=WAL");
  if (journal.rc != SQLITE_OK) return SqliteFailure(raw, journal.rc, "setting the journal mode");
  if (journal.text != "wal") {
    // Some file systems (network shares) cannot hold a WAL; the rollback journal with full sync
    // is as durable, only slower.
    Log::Warning("Save store " + file.string() + " runs in journal mode " + journal.text);
  }
  int rc = sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return SqliteFailure(raw, rc, "setting full sync");
  if (schemaVersion == 0) {
    rc = sqlite3_exec(raw, kCreateSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return SqliteFailure(raw, rc, "creating the table");
  }

  Attempt attempt;
  Handles& handles = attempt.handles;
  if ((rc = Prepare(raw,
                    "INSERT OR REPLACE INTO entries(key, type, int_value, real_value, text_value)"
                    " VALUES(?1, ?2, ?3, ?4, ?5)",
                    handles.upsert)) != SQLITE_OK ||
      (rc = Prepare(raw, "DELETE FROM entries WHERE key = ?1", handles.deleteKey)) != SQLITE_OK ||
      (rc = Prepare(raw, "DELETE FROM entries", handles.deleteAll)) != SQLITE_OK) {
    return SqliteFailure(raw, rc, "preparing statements");
  }

  Statement select;
  rc = Prepare(raw, "SELECT key, type, int_value, real_value, text_value FROM entries", select);
  if (rc != SQLITE_OK) return SqliteFailure(raw, rc, "preparing statements");
  int skipped = 0;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (!LoadRow(select.get(), into)) ++skipped;
  }
  if (rc != SQLITE_DONE) return SqliteFailure(raw, rc, "reading entries");
  if (skipped > 0) {
    Log::Warning("Save store " + file.string() + ": skipped " + std::to_string(skipped) +
                 " entries this version cannot read");
  }
  select.reset();

  TightenSideFiles(file);
  handles.db = std::move(db);
  attempt.outcome = Outcome::Ok;
  return attempt;
}

// Moves the file and its side files to `<file>.damaged-<unix seconds>[-n]`, never replacing an
// earlier one.
bool MoveAside(const fs::path& file, fs::path& target, std::string& error) {
  const std::string base = file.string() + ".damaged-" + std::to_string(std::time(nullptr));
  for (int n = 0;; ++n) {
    target = n == 0 ? base : base + "-" + std::to_string(n);
    bool taken = Exists(target);
    for (const char* suffix : kSideFileSuffixes)
      taken = taken || Exists(WithSuffix(target, suffix));
    if (!taken) break;
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = "cannot be moved to " + target.string() + ": " + ec.message();
    return false;
  }
  for (const char* suffix : kSideFileSuffixes) {
    const fs::path side = WithSuffix(file, suffix);
    if (!Exists(side)) continue;
    fs::rename(side, WithSuffix(target, suffix), ec);
    // A side file left behind would be replayed into the fresh store.
    if (ec && !fs::remove(side, ec)) {
      error = "its side file " + side.string() + " cannot be moved: " + ec.message();
      return false;
    }
  }
  return true;
}

std::optional<std::string> RunWrite(sqlite3_stmt* statement) {
  std::optional<std::string> error;
  if (sqlite3_step(statement) != SQLITE_DONE) error = sqlite3_errmsg(sqlite3_db_handle(statement));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return error;
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
  // The key outlives the statement's run, so SQLite need not copy it.
  sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

struct SqliteKeyValueStore::Connection : Handles {};

SqliteKeyValueStore::SqliteKeyValueStore(fs::path file) : _file(std::move(file)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const fs::path& file) {
  std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(file));
  Attempt attempt = TryOpen(file, store->_cache);
  if (attempt.outcome == Outcome::Damaged) {
    attempt.handles = {};  // closed before the file is moved
    store->_cache.DeleteAll();
    fs::path target;
    std::string error;
    if (!MoveAside(file, target, error)) {
      Log::Error("Save store " + file.string() + " cannot be used (" + attempt.reason + ") and " +
                 error);
      return nullptr;
    }
    Log::Warning("Save store " + file.string() + " cannot be used (" + attempt.reason +
                 "); moved it to " + target.string() + " and started a fresh store");
    attempt = TryOpen(file, store->_cache);
  }
  if (attempt.outcome != Outcome::Ok) {
    Log::Error("Cannot open save store " + file.string() + ": " + attempt.reason);
    return nullptr;
  }
  store->_connection = std::make_unique<Connection>(Connection{std::move(attempt.handles)});
  return store;
}

bool SqliteKeyValueStore::HasKey(const std::string& key) const { return _cache.HasKey(key); }

int SqliteKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  return _cache.GetInt(key, defaultValue);
}

float SqliteKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  return _cache.GetFloat(key, defaultValue);
}

std::string SqliteKeyValueStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
  return _cache.GetString(key, defaultValue);
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) {
  _cache.SetInt(key, value);
  sqlite3_stmt* statement = _connection->upsert.get();
  BindKey(statement, key);
  sqlite3_bind_int(statement, 2, kIntType);
  sqlite3_bind_int(statement, 3, value);
  ReportWrite(RunWrite(statement), "set", &key);
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
  _cache.SetFloat(key, value);
  sqlite3_stmt* statement = _connection->upsert.get();
  BindKey(statement, key);
  sqlite3_bind_int(statement, 2, kFloatType);
  sqlite3_bind_double(statement, 4, static_cast<double>(value));
  ReportWrite(RunWrite(statement), "set", &key);
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
  _cache.SetString(key, value);
  sqlite3_stmt* statement = _connection->upsert.get();
  BindKey(statement, key);
  sqlite3_bind_int(statement, 2, kStringType);
  sqlite3_bind_text64(statement, 5, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
  ReportWrite(RunWrite(statement), "set", &key);
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
  _cache.DeleteKey(key);
  sqlite3_stmt* statement = _connection->deleteKey.get();
  BindKey(statement, key);
  ReportWrite(RunWrite(statement), "delete", &key);
}

void SqliteKeyValueStore::DeleteAll() {
  _cache.DeleteAll();
  ReportWrite(RunWrite(_connection->deleteAll.get()), "delete all keys", nullptr);
}

void SqliteKeyValueStore::ReportWrite(const std::optional<std::string>& error, const char* action,
                                      const std::string* key) {
  if (!error) {
    _writeFailing = false;
    if (_onDurableWrite) _onDurableWrite();
    return;
  }
  // One line per run of failures: a full disk would otherwise log on every write.
  if (_writeFailing) return;
  _writeFailing = true;
  std::string what = action;
  if (key) what += " \"" + *key + "\"";
  Log::Error("Cannot write save store " + _file.string() + " (" + what + "): " + *error +
             "; changes are kept only until the game closes");
}

}  // namespace engine
