#include "engine/store/sqlite_key_value_store.h"

#include "engine/core/log.h"
#include "engine/store/detail/sqlite_entries.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

using detail::Db;
using detail::kSideFileSuffixes;
using detail::Prepare;
using detail::Statement;
using detail::StoredValue;
using detail::WithSuffix;

constexpr int kSchemaVersion = 1;
// Opening may wait this long for a file another process holds; writes never wait, and closing
// waits kCloseBusyTimeoutMs for what is left to write.
constexpr int kOpenBusyTimeoutMs = 5000;
constexpr int kCloseBusyTimeoutMs = 2000;
constexpr mode_t kFileMode = 0600;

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

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

void TightenSideFiles(const fs::path& file) {
  // SQLite gives side files the mode of the main file; this only repairs older, looser ones.
  for (const char* suffix : kSideFileSuffixes) {
    const fs::path side = WithSuffix(file, suffix);
    struct stat info {};
    if (::lstat(side.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        (info.st_mode & 0777) != kFileMode) {
      ::chmod(side.c_str(), kFileMode);
    }
  }
}

// Makes the file owner-only before SQLite sees it: the side files copy the main file's mode.
// Also turns away a file that is not SQLite's at all before SQLite opens it, because SQLite
// would delete the side files that belong to it. Neither the file nor a side file is followed
// through a symbolic link, which would write outside the folder.
Attempt PrepareFile(const fs::path& file) {
  for (const char* suffix : kSideFileSuffixes) {
    const fs::path side = WithSuffix(file, suffix);
    struct stat info {};
    if (::lstat(side.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
      return Failure(Outcome::Failed, "its side file " + side.string() + " is a symbolic link");
    }
  }
  const int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    return Failure(Outcome::Failed, errno == ELOOP ? "it is a symbolic link" : ErrnoMessage());
  }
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
  } else if (info.st_size == 0) {
    attempt = Failure(Outcome::Damaged, "0 bytes long, what it held is lost");
  } else if (info.st_size < kHeaderSize ||
             ::pread(fd, magic, sizeof magic, 0) != static_cast<ssize_t>(sizeof magic) ||
             std::memcmp(magic, kMagic, sizeof magic) != 0) {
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

void Put(MemoryKeyValueStore& store, const std::string& key, const StoredValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    store.SetInt(key, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    store.SetFloat(key, *f);
  } else {
    store.SetString(key, std::get<std::string>(value));
  }
}

// Syncs the folder, so that a file just renamed into it keeps its name through a power cut.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Builds a new store in full under a scratch name and moves it into place, so a store file of
// 0 bytes is never one the game made, even when the game was killed while making it. It is
// owner-only from the start (SQLite would make it 0644), and the rollback journal puts the
// table into the file itself before the commit returns.
Attempt CreateFile(const fs::path& file) {
  const fs::path building = WithSuffix(file, ".new");
  std::error_code ignored;
  fs::remove(building, ignored);
  for (const char* suffix : kSideFileSuffixes) fs::remove(WithSuffix(building, suffix), ignored);
  const int fd =
      ::open(building.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
  if (fd < 0) return Failure(Outcome::Failed, ErrnoMessage());
  ::close(fd);
  Db db;
  int rc = detail::OpenDb(building, db);
  if (rc == SQLITE_OK) {
    const std::string sql = std::string("PRAGMA synchronous=FULL;") + kCreateSchema;
    rc = sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr);
  }
  std::string error =
      rc == SQLITE_OK ? "" : "creating it: " + std::string(sqlite3_errmsg(db.get()));
  db.reset();
  std::error_code moved;
  if (error.empty()) fs::rename(building, file, moved);
  if (moved) error = "moving the new store into place: " + moved.message();
  if (!error.empty()) {
    fs::remove(building, ignored);
    return Failure(Outcome::Failed, error);
  }
  SyncFolder(file.parent_path());
  return {Outcome::Ok, {}, {}};
}

Attempt TryOpen(const fs::path& file, MemoryKeyValueStore& into) {
  if (!Exists(file)) {
    if (Attempt created = CreateFile(file); created.outcome != Outcome::Ok) return created;
  }
  if (Attempt prepared = PrepareFile(file); prepared.outcome != Outcome::Ok) return prepared;

  Db db;
  const int openRc = detail::OpenDb(file, db);
  sqlite3* raw = db.get();
  if (openRc != SQLITE_OK) return SqliteFailure(raw, openRc, "open");
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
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
  rc = Prepare(raw, (std::string("SELECT ") + detail::kEntryColumns + " FROM entries").c_str(),
               select);
  if (rc != SQLITE_OK) return SqliteFailure(raw, rc, "preparing statements");
  int skipped = 0;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (auto entry = detail::ReadEntry(select.get(), 0)) {
      Put(into, entry->first, entry->second);
    } else {
      ++skipped;
    }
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

// The key and value outlive the statement's run, so SQLite need not copy them.
void BindKey(sqlite3_stmt* statement, const std::string& key) {
  sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* upsert, const StoredValue& value) {
  sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()) + detail::kIntEntry);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert, 4, static_cast<double>(*f));
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text64(upsert, 5, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
}

std::string Recovered(const detail::Salvage& salvage) {
  const std::string count = std::to_string(salvage.values.size());
  if (salvage.held) {
    return "recovered " + count + " of its " + std::to_string(*salvage.held) + " values";
  }
  return "recovered " + count + " values (how many it held is not known)";
}

}  // namespace

struct SqliteKeyValueStore::Connection : Handles {
  // What waits to be written: the removal of every key first, then the last change of each key
  // (nothing for a removal). Written in one transaction, this leaves the file as the changes in
  // their order would.
  bool pendingDeleteAll = false;
  std::map<std::string, std::optional<StoredValue>> pending;

  std::size_t PendingCount() const { return pending.size() + (pendingDeleteAll ? 1 : 0); }

  // Writes what waits in one transaction; on failure, nothing of it is written and it all waits.
  std::optional<std::string> WritePending() {
    sqlite3* raw = db.get();
    auto fail = [raw](std::string error) {
      // SQLite may have rolled the transaction back already.
      if (!sqlite3_get_autocommit(raw)) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
      return std::optional<std::string>(std::move(error));
    };
    if (sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      return fail(sqlite3_errmsg(raw));
    }
    if (pendingDeleteAll) {
      if (auto error = RunWrite(deleteAll.get())) return fail(*error);
    }
    for (const auto& [key, value] : pending) {
      sqlite3_stmt* statement = value ? upsert.get() : deleteKey.get();
      BindKey(statement, key);
      if (value) BindValue(statement, *value);
      if (auto error = RunWrite(statement)) return fail(*error);
    }
    if (sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      return fail(sqlite3_errmsg(raw));
    }
    pendingDeleteAll = false;
    pending.clear();
    return std::nullopt;
  }

  // Names what waits, for the line that says it is lost.
  std::string DescribePending() const {
    constexpr std::size_t kNamed = 5;
    std::string text = pendingDeleteAll ? "the removal of every key" : "";
    std::size_t named = 0;
    for (const auto& entry : pending) {
      if (named == kNamed) break;
      text += (text.empty() ? "\"" : ", \"") + entry.first + "\"";
      ++named;
    }
    if (pending.size() > named) text += " and " + std::to_string(pending.size() - named) + " more";
    return text;
  }
};

SqliteKeyValueStore::SqliteKeyValueStore(fs::path file) : _file(std::move(file)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  if (!_connection || _connection->PendingCount() == 0) return;
  sqlite3_busy_timeout(_connection->db.get(), kCloseBusyTimeoutMs);
  if (WritePending("write the waiting changes", nullptr)) return;
  Log::Error("Save store " + _file.string() + " closed with " +
             std::to_string(_connection->PendingCount()) +
             " changes it could not write, which are lost: " + _connection->DescribePending());
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const fs::path& file) {
  std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(file));
  Attempt attempt = TryOpen(file, store->_cache);
  std::optional<detail::Salvage> salvage;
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
    salvage = detail::SalvageEntries(target, WithSuffix(file, ".salvage"));
    Log::Warning("Save store " + file.string() + " cannot be used (" + attempt.reason +
                 "); moved it to " + target.string() + ", started a fresh store and " +
                 Recovered(*salvage));
    attempt = TryOpen(file, store->_cache);
  }
  if (attempt.outcome != Outcome::Ok) {
    Log::Error("Cannot open save store " + file.string() + ": " + attempt.reason);
    return nullptr;
  }
  sqlite3_busy_timeout(attempt.handles.db.get(), 0);  // a busy file makes writes wait in memory
  store->_connection =
      std::make_unique<Connection>(Connection{std::move(attempt.handles), false, {}});
  if (salvage) store->AdoptSalvage(*salvage);
  return store;
}

void SqliteKeyValueStore::AdoptSalvage(detail::Salvage& salvage) {
  for (auto& [key, value] : salvage.values) {
    Put(_cache, key, value);
    _connection->pending.insert_or_assign(key, std::move(value));
  }
  WritePending("write the recovered values", nullptr);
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
  Change(key, value, "set");
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
  _cache.SetFloat(key, value);
  Change(key, value, "set");
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
  _cache.SetString(key, value);
  Change(key, value, "set");
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
  _cache.DeleteKey(key);
  Change(key, std::nullopt, "delete");
}

void SqliteKeyValueStore::DeleteAll() {
  _cache.DeleteAll();
  _connection->pending.clear();
  _connection->pendingDeleteAll = true;
  WritePending("delete all keys", nullptr);
}

bool SqliteKeyValueStore::Flush() { return WritePending("write the waiting changes", nullptr); }

std::size_t SqliteKeyValueStore::PendingWrites() const { return _connection->PendingCount(); }

void SqliteKeyValueStore::Change(const std::string& key, std::optional<StoredValue> value,
                                 const char* action) {
  _connection->pending.insert_or_assign(key, std::move(value));
  WritePending(action, &key);
}

bool SqliteKeyValueStore::WritePending(const char* action, const std::string* key) {
  if (_connection->PendingCount() == 0) return true;
  const std::optional<std::string> error = _connection->WritePending();
  if (!error) {
    if (_writeFailing) Log::Info("Save store " + _file.string() + " is written again");
    _writeFailing = false;
    if (_onDurableWrite) _onDurableWrite();
    return true;
  }
  // One line per run of failures: a full disk or a long lock would otherwise log on every write.
  if (_writeFailing) return false;
  _writeFailing = true;
  std::string what = action;
  if (key) what += " \"" + *key + "\"";
  Log::Error("Cannot write save store " + _file.string() + " (" + what + "): " + *error +
             "; changes wait in memory and are tried again at the next change and at closing");
  return false;
}

}  // namespace engine
