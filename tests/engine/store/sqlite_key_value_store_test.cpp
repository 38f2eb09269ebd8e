/*
 * Drives the SQLite-backed store against real files in a temporary folder: a writer that is
 * killed, files locked by a second connection, damaged or foreign files, and file permissions. The
 * tests share a fixture that makes a new folder for each test and routes the log into gStoreLines,
 * so both the data and the logged lines can be checked. The damage cases are parameters: each
 * spoils a file and returns how much of it should come back, and one test body opens the file and
 * compares. Counts taken from the file's pages are read before the pages are spoiled.
 */
#include "engine/store/sqlite_key_value_store.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <ostream>
#include <signal.h>
#include <stdlib.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Lines logged since the last clear, oldest first. SetUp empties it, and tests clear it again
// where lines from their own preparation must not count.
std::vector<std::pair<LogLevel, std::string>> gStoreLines;

void CaptureStoreLog(LogLevel level, std::string_view message) {
  gStoreLines.emplace_back(level, message);
}

std::vector<std::string> LinesAt(LogLevel level) {
  std::vector<std::string> lines;
  for (const auto& [lineLevel, text] : gStoreLines) {
    if (lineLevel == level) lines.push_back(text);
  }
  return lines;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs fixed SQL on the file with a plain connection, as another program would.
void RawExec(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message stays null when the SQL succeeds, and sqlite3_free accepts null, so no check is
  // needed.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Another program's connection to the file, held open, to lock it and to look at what the file
// holds.
class OtherProgram {
 public:
  explicit OtherProgram(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
    sqlite3_busy_timeout(_db, 5000);  // it waits for the store, as other programs do
  }
  ~OtherProgram() { sqlite3_close(_db); }
  void Exec(const char* sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
  }
  // The first column of each row, as integers.
  std::vector<sqlite3_int64> Query(const std::string& sql) {
    std::vector<sqlite3_int64> values;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(_db);
    // After a failed prepare the statement is still null; stepping it returns an error instead of
    // a row, so the result is empty.
    while (sqlite3_step(statement) == SQLITE_ROW)
      values.push_back(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    return values;
  }

 private:
  sqlite3* _db = nullptr;
};

mode_t FileModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // st_mode also holds the file type; the mask leaves the nine permission bits.
  return info.st_mode & 0777;
}

// Finds the main files that were renamed out of the way. Their -wal and -shm companions share the
// prefix, so they are skipped and a damaged file counts once. The order is whatever the directory
// iteration gives.
std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("save.db.damaged-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      moved.push_back(entry.path());
    }
  }
  return moved;
}

class SqliteKeyValueStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ringfall-sqlite-XXXXXX").string();
    // mkdtemp writes the real name over the X characters in place, so the pattern has to be a
    // writable string.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
    _file = _dir / "save.db";
    gStoreLines.clear();
    Log::SetSink(&CaptureStoreLog);
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    // The overload with an error code keeps a failed removal from throwing out of the teardown.
    std::error_code error;
    fs::remove_all(_dir, error);
  }

  fs::path _dir;
  fs::path _file;
};

// A child process writes keys and sends the index of each acknowledged write through a pipe; the
// parent kills it and reopens the file. An index is sent when nothing is pending, so it vouches
// for all the keys up to it, not just its own. The parent then expects keys 0 to `last`, each
// holding i * 3 + 1: key 5 holds 16.
TEST_F(SqliteKeyValueStoreTest, KeepsEveryAcknowledgedWriteWhenTheWriterIsKilled) {
  // A write is acknowledged when, after it, nothing waits to be written. While the file is
  // locked the writes wait; the next write after the lock lands them all.
  for (const bool lockedAWhile : {false, true}) {
    SCOPED_TRACE(lockedAWhile ? "file locked a while" : "file free");
    const fs::path file = _dir / (lockedAWhile ? "locked.db" : "free.db");
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(acks[0]);
      // Opened after the fork, because an SQLite connection must not be carried from one process
      // into another.
      auto store = SqliteKeyValueStore::Open(file);
      // _exit skips static destructors and exit handlers, so the child does not repeat the
      // clean-up of the test program it was forked from.
      if (!store) ::_exit(2);
      // Far more rounds than the parent waits for, so the kill is what ends the child. A child
      // that left the loop would exit normally and fail the WIFSIGNALED check.
      for (int i = 0; i < 10'000'000; ++i) {
        store->SetInt("key " + std::to_string(i), i * 3 + 1);
        if (store->PendingWrites() == 0 && ::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(3);
        // Room between the writes for the other program to take its lock.
        if (lockedAWhile) std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
      ::_exit(0);
    }
    ::close(acks[1]);

    // Reads one whole int, joining partial reads, and returns false at the end of the pipe. The
    // parent has closed its own copy of the write end by now; with that still open, a read after
    // the child's death would block instead of reporting the end.
    auto readAck = [&](int& index) {
      std::size_t got = 0;
      while (got < sizeof index) {
        const ssize_t n =
            ::read(acks[0], reinterpret_cast<char*>(&index) + got, sizeof index - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
      }
      return true;
    };
    int last = -1;
    // Stops once index 100 or a later one is acknowledged, so the kill comes when there is
    // something to verify.
    for (int index; last < 100 && readAck(index);) last = index;
    const int lockedAt = last;
    if (lockedAWhile) {
      OtherProgram other(file);
      other.Exec("BEGIN EXCLUSIVE");
      // The child pauses at least 500 microseconds between writes, so up to about 100 of them can
      // pile up during these 50 ms.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      other.Exec("COMMIT");
      // The writes that waited land together, under one acknowledgement.
      bool landedTogether = false;
      for (int index; last < lockedAt + 100 && readAck(index);) {
        // A gap in the indices shows writes that had to wait. If 180 follows 120, then 121 to 179
        // were not acknowledged by themselves and landed with 180.
        landedTogether = landedTogether || index > last + 1;
        last = index;
      }
      EXPECT_TRUE(landedTogether);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Acknowledgements already in the pipe when the child died count too.
    for (int index; readAck(index);) last = index;
    ::close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own, status " << status;
    ASSERT_GE(last, lockedAWhile ? lockedAt + 100 : 100);

    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i <= last; ++i) {
      ASSERT_EQ(store->GetInt("key " + std::to_string(i), -1), i * 3 + 1)
          << "acknowledged key " << i;
    }
    // A killed writer is not damage, so the reopening must log nothing. Whatever the child logged
    // about the lock went into its own copy of gStoreLines.
    EXPECT_TRUE(gStoreLines.empty());
  }
}

// What a damaged file still gives back: how many values, and of how many when that can be told.
struct Recovery {
  std::size_t values = 0;
  std::optional<std::size_t> held;
};

// One way to spoil a file. `apply` creates the file in its damaged state and returns what the
// store should save from it. `name` becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct Damage {
  const char* name;
  std::function<Recovery(const fs::path& file)> apply;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Damage. Without it a failing case would be printed as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class SqliteKeyValueStoreDamage : public SqliteKeyValueStoreTest,
                                  public testing::WithParamInterface<Damage> {};

std::string KeyOf(int i) { return "key " + std::to_string(i); }
// The long tail spreads the rows over several pages: 200 rows of over 200 bytes make more than
// 40,000 bytes, against 4096 a page. That way one page can be spoiled while others survive.
std::string ValueOf(int i) { return std::to_string(i) + std::string(200, 'v'); }

constexpr int kKeys = 200;
constexpr std::size_t kPageSize = 4096;  // SQLite's default, which the store keeps

// The store is destroyed on return, which closes its connection. Callers go on to read and spoil
// the bytes of the main file, so it has to be closed and complete by then.
void WriteValidStore(const fs::path& file, int keys) {
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  for (int i = 0; i < keys; ++i) store->SetString(KeyOf(i), ValueOf(i));
}

// The pages of the table or index `name` (of one type, or all), as dbstat tells them: pairs of
// page number and row count.
std::vector<std::pair<sqlite3_int64, sqlite3_int64>> Pages(const fs::path& file, const char* name,
                                                           const char* type = nullptr) {
  OtherProgram reader(file);
  const std::string where = std::string(" FROM dbstat WHERE name = '") + name + "'" +
                            (type ? std::string(" AND pagetype = '") + type + "'" : "") +
                            " ORDER BY pageno";
  // Query returns one column, so page numbers and row counts take two queries. Both use the same
  // filter and ORDER BY, which is what lets the loop pair them by position.
  const std::vector<sqlite3_int64> numbers = reader.Query("SELECT pageno" + where);
  const std::vector<sqlite3_int64> cells = reader.Query("SELECT ncell" + where);
  std::vector<std::pair<sqlite3_int64, sqlite3_int64>> pages;
  for (std::size_t i = 0; i < numbers.size() && i < cells.size(); ++i)
    pages.emplace_back(numbers[i], cells[i]);
  return pages;
}

void OverwritePage(const fs::path& file, sqlite3_int64 page) {
  std::string bytes = ReadFile(file);
  // Page numbers start at 1, so page 3 covers bytes 8192 to 12287.
  const std::size_t start = static_cast<std::size_t>(page - 1) * kPageSize;
  ASSERT_LE(start + kPageSize, bytes.size());
  // The pattern depends on the position alone, so each run spoils the page in the same way. A page
  // starts at a multiple of 4096, which makes its first byte 0, and that is no valid b-tree page
  // type.
  for (std::size_t i = start; i < start + kPageSize; ++i) bytes[i] = static_cast<char>(i * 131);
  WriteFile(file, bytes);
}

// Leaf pages of the table or of its key index, overwritten: those at the given fractions of the
// way through the leaves.
Recovery OverwriteLeaves(const fs::path& file, const char* name, std::vector<double> where) {
  WriteValidStore(file, kKeys);
  const bool tableRows = std::string_view(name) == "entries";
  // Listed before anything is overwritten: dbstat reads the pages themselves, and a spoiled page
  // could no longer tell how many rows it held.
  const auto leaves = Pages(file, name, "leaf");
  // Five table leaves are enough to keep the fractions 0.25 and 0.75 on separate pages with
  // another between them: they pick leaves 1 and 3 of 0 to 4.
  EXPECT_GE(leaves.size(), tableRows ? 5u : 1u);
  if (leaves.empty()) return {};
  sqlite3_int64 lost = 0;
  for (const double fraction : where) {
    // The position is rounded down. With 11 leaves, 0.25 gives 2.5 and picks leaf 2, 0.5 picks
    // leaf 5 and 0.75 picks leaf 7.
    const auto [page, rows] = leaves[static_cast<std::size_t>(fraction * (leaves.size() - 1))];
    OverwritePage(file, page);
    lost += rows;
  }
  // The table's rows are lost with their page; the index only helps to find them.
  return {static_cast<std::size_t>(kKeys - (tableRows ? lost : 0)), kKeys};
}

// Builds the part of the warning that states the result, so it has to match the store's wording
// exactly. 164 values of 200 give "recovered 164 of its 200 values"; without a known total, 0
// values give "recovered 0 values (how many it held is not known)".
std::string RecoveryText(const Recovery& recovery) {
  const std::string count = std::to_string(recovery.values);
  if (recovery.held)
    return "recovered " + count + " of its " + std::to_string(*recovery.held) + " values";
  return "recovered " + count + " values (how many it held is not known)";
}

TEST_P(SqliteKeyValueStoreDamage, IsMovedAsideAndWhatStillReadsStartsTheFreshStore) {
  const Recovery expected = GetParam().apply(_file);
  // Making the damaged file may itself log lines. They are dropped, so that the single warning
  // expected below comes from Open.
  gStoreLines.clear();
  // The copies are taken before Open, which renames the file and its WAL. The moved files must
  // match them byte for byte, so a damaged file may not be altered on the way.
  const std::string original = ReadFile(_file);
  const bool hadWal = fs::exists(_dir / "save.db-wal");
  const std::string originalWal = hadWal ? ReadFile(_dir / "save.db-wal") : "";

  auto store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  // A store the game makes is never empty, so an empty file always means lost content.
  EXPECT_GT(fs::file_size(_file), 0u);
  // Counts the keys that came back and compares each value in full, so a row with a cut or
  // mixed-up value fails even when the count is right.
  auto recovered = [](const KeyValueStore& kept) {
    std::size_t count = 0;
    for (int i = 0; i < kKeys; ++i) {
      if (!kept.HasKey(KeyOf(i))) continue;
      ++count;
      EXPECT_EQ(kept.GetString(KeyOf(i)), ValueOf(i)) << KeyOf(i);
    }
    return count;
  };
  EXPECT_EQ(recovered(*store), expected.values);
  EXPECT_FALSE(store->HasKey("mine"));

  const std::vector<fs::path> moved = MovedAside(_dir);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadFile(moved[0]), original);
  if (hadWal) {
    // SQLite finds a WAL by the name of its database file, so the moved WAL has to carry the new
    // name plus "-wal" to stay usable with it.
    EXPECT_EQ(ReadFile(moved[0].string() + "-wal"), originalWal);
  }
  EXPECT_FALSE(fs::exists(_dir / "save.db.salvage"));
  ASSERT_EQ(gStoreLines.size(), 1u);
  EXPECT_EQ(gStoreLines[0].first, LogLevel::Warning);
  EXPECT_EQ(gStoreLines[0].second.find('\n'), std::string::npos) << gStoreLines[0].second;
  // The space after the path matters: the moved file's path begins with the same text but goes on
  // with ".damaged-", so it cannot satisfy this check.
  EXPECT_NE(gStoreLines[0].second.find(_file.string() + " "), std::string::npos) << gStoreLines[0].second;
  EXPECT_NE(gStoreLines[0].second.find(moved[0].string()), std::string::npos) << gStoreLines[0].second;
  EXPECT_NE(gStoreLines[0].second.find(RecoveryText(expected)), std::string::npos) << gStoreLines[0].second;

  // The second opening shows that the fresh store is whole: it holds the recovered values and the
  // new one, and logs nothing, so the same damage is not reported twice.
  store->SetInt("mine", 4);
  store.reset();
  gStoreLines.clear();
  store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("mine"), 4);
  EXPECT_EQ(recovered(*store), expected.values);
  EXPECT_TRUE(gStoreLines.empty());
}

// For files that give nothing back and cannot tell how many values they held.
const Recovery kNothing{0, std::nullopt};

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqliteKeyValueStoreDamage,
    testing::Values(
        Damage{"Garbage",
               [](const fs::path& file) {
                 WriteFile(file, std::string(5000, '#'));
                 return kNothing;
               }},
        Damage{"GarbageWithSideFiles",
               [](const fs::path& file) {
                 WriteFile(file, "this is not a database, it is a shopping list");
                 // With a WAL present before Open, this case also runs the check that the WAL is
                 // moved along unchanged.
                 WriteFile(file.string() + "-wal", std::string(100, 'w'));
                 WriteFile(file.string() + "-shm", std::string(100, 's'));
                 return kNothing;
               }},
        Damage{"Empty",
               [](const fs::path& file) {
                 // SQLite itself accepts a file of zero bytes as a new database and reports no
                 // error, so this loss shows up only if the store looks for it.
                 WriteFile(file, "");
                 return kNothing;
               }},
        Damage{"CorruptPages",
               [](const fs::path& file) {
                 WriteValidStore(file, kKeys);
                 std::string bytes = ReadFile(file);
                 EXPECT_GT(bytes.size(), 2 * kPageSize);
                 // Page 2 onward holds the table's rows; the header on page 1 stays valid.
                 for (std::size_t i = kPageSize + 16; i < bytes.size(); i += 7) bytes[i] = '\x5a';
                 // One byte in seven is overwritten and each value is over 200 bytes long, so no
                 // row is left whole and nothing is expected back.
                 WriteFile(file, bytes);
                 return kNothing;
               }},
        Damage{"GarbageTablePageInTheMiddle",
               [](const fs::path& file) { return OverwriteLeaves(file, "entries", {0.5}); }},
        // The rows between the two are reached through the key index only.
        Damage{"GarbageTablePagesApart",
               [](const fs::path& file) {
                 return OverwriteLeaves(file, "entries", {0.25, 0.75});
               }},
        Damage{"GarbageIndexPage",
               [](const fs::path& file) {
                 // SQLite gives this name to the index behind the table's primary key. The rows
                 // are untouched, so all 200 are expected although the index is spoiled.
                 return OverwriteLeaves(file, "sqlite_autoindex_entries_1", {0.5});
               }},
        Damage{"Truncated",
               [](const fs::path& file) {
                 WriteValidStore(file, kKeys);
                 const std::uintmax_t pages = fs::file_size(file) / kPageSize;
                 // True for pages in the first half of the file, rounded down: of 13 pages, 1 to 6
                 // are kept. The same pages / 2 sets the cut below, so the two must change
                 // together.
                 const auto kept = [&](sqlite3_int64 page) {
                   return static_cast<std::uintmax_t>(page) <= pages / 2;
                 };
                 // The rows on the table's pages that are kept: the table is read from its start.
                 sqlite3_int64 rowsKept = 0;
                 for (const auto& [page, rows] : Pages(file, "entries", "leaf"))
                   if (kept(page)) rowsKept += rows;
                 // The two bounds make sure the cut goes through the table's rows, with some kept
                 // and some lost.
                 EXPECT_GT(rowsKept, 0);
                 EXPECT_LT(rowsKept, kKeys);
                 // The key index, when wholly kept, tells how many there were.
                 bool indexKept = true;
                 // No page type is given, so interior pages count as well: with one of those gone,
                 // the leaves under it cannot be reached through the index.
                 for (const auto& [page, rows] : Pages(file, "sqlite_autoindex_entries_1"))
                   indexKept = indexKept && kept(page);
                 // The cut comes last, because the page lists above can be read only while the
                 // file is whole.
                 fs::resize_file(file, pages / 2 * kPageSize);
                 return Recovery{static_cast<std::size_t>(rowsKept),
                                 indexKept ? std::optional<std::size_t>(kKeys) : std::nullopt};
               }},
        Damage{"HeaderOverwritten",
               [](const fs::path& file) {
                 WriteValidStore(file, kKeys);
                 std::string bytes = ReadFile(file);
                 // SQLite's file header is the first 100 bytes. Only those are replaced, so the
                 // tables behind them are intact and all 200 values are expected.
                 for (std::size_t i = 0; i < 100; ++i) bytes[i] = static_cast<char>(0xa5 ^ i);
                 WriteFile(file, bytes);
                 return Recovery{kKeys, kKeys};
               }},
        Damage{"ForeignTables",
               [](const fs::path& file) {
                 // A sound SQLite database without the store's table. It is treated like damage:
                 // moved aside as it is, with nothing taken from it.
                 RawExec(file, "CREATE TABLE players(name TEXT); INSERT INTO players VALUES('x')");
                 return kNothing;
               }},
        Damage{"WrongLayout",
               [](const fs::path& file) {
                 // The table has the expected name but other columns, so name and version number
                 // are not enough to accept a file.
                 RawExec(file, "CREATE TABLE entries(key TEXT, value); PRAGMA user_version = 1");
                 return kNothing;
               }},
        Damage{"NewerSchemaVersion",
               [](const fs::path& file) {
                 WriteValidStore(file, 3);
                 // The rows stay readable. The version number alone gets the file moved aside, and
                 // its three values are still carried over.
                 RawExec(file, "PRAGMA user_version = 2");
                 return Recovery{3, 3};
               }},
        Damage{"NewerSchemaVersionStillInItsWal",
               [](const fs::path& file) {
                 // A writer that died without closing leaves its last changes in the WAL only.
                 const std::string sql =
                     "PRAGMA journal_mode=WAL; CREATE TABLE entries(key TEXT PRIMARY KEY NOT "
                     "NULL, type INTEGER NOT NULL, int_value INTEGER, real_value, text_value "
                     "TEXT); INSERT INTO entries VALUES('" +
                     KeyOf(0) + "', 3, NULL, NULL, '" + ValueOf(0) + "'); PRAGMA user_version = 2";
                 // The SQL runs in a child that exits with the connection open, since closing the
                 // last connection would copy the WAL into the main file and delete it. The exit
                 // status is the result of sqlite3_exec, so 0 means the SQL succeeded.
                 const pid_t child = ::fork();
                 if (child == 0) {
                   sqlite3* db = nullptr;
                   sqlite3_open(file.c_str(), &db);
                   ::_exit(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr));
                 }
                 int status = -1;
                 ::waitpid(child, &status, 0);
                 EXPECT_EQ(status, 0);
                 // With an empty WAL the version would already be in the main file, and this case
                 // would repeat the one before it.
                 EXPECT_GT(fs::file_size(file.string() + "-wal"), 0u);
                 return Recovery{1, 1};
               }}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(SqliteKeyValueStoreTest, WritesThatFindTheFileLockedWaitInMemoryAndLandInTheirOrder) {
  auto store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  store->SetInt("before", 1);
  OtherProgram other(_file);
  other.Exec("BEGIN EXCLUSIVE");

  // Six calls leave four changes: DeleteAll makes the waiting "coins" = 10 pointless, and the set
  // and the delete of "gone" merge into one.
  store->SetInt("coins", 10);
  store->DeleteAll();
  store->SetInt("coins", 20);
  store->SetString("name", "ann");
  store->SetFloat("gone", 1.5f);
  store->DeleteKey("gone");
  // The removal of every key, then one change for each of "coins", "name" and "gone".
  EXPECT_EQ(store->PendingWrites(), 4u);
  EXPECT_FALSE(store->Flush());
  // Reads answer from the waiting changes although the file still holds "before".
  EXPECT_FALSE(store->HasKey("before"));
  EXPECT_EQ(store->GetInt("coins"), 20);
  EXPECT_EQ(store->GetString("name"), "ann");
  EXPECT_FALSE(store->HasKey("gone"));
  const std::vector<std::string> errors = LinesAt(LogLevel::Error);
  // One line covers the whole time the file is locked; later writes and the failed Flush add none.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(gStoreLines.size(), 1u);
  EXPECT_NE(errors[0].find(_file.string()), std::string::npos) << errors[0];

  other.Exec("COMMIT");
  // Letting go of the lock writes nothing by itself, so the file still has its old content until
  // the store is used again.
  EXPECT_EQ(other.Query("SELECT int_value FROM entries WHERE key = 'before'"),
            std::vector<sqlite3_int64>{1});
  // This write takes the waiting ones along. The removal of all keys has to land first, or it
  // would wipe out the newer "coins" and "name".
  store->SetInt("after", 3);
  EXPECT_EQ(store->PendingWrites(), 0u);
  // What the file holds now, read while the store is still open.
  EXPECT_EQ(other.Query("SELECT count(*) FROM entries WHERE key = 'before' OR key = 'gone'"),
            std::vector<sqlite3_int64>{0});
  EXPECT_EQ(other.Query("SELECT int_value FROM entries WHERE key = 'coins'"),
            std::vector<sqlite3_int64>{20});
  EXPECT_EQ(LinesAt(LogLevel::Error).size(), 1u);

  // Reopening drops everything held in memory, so the values below can come only from the file.
  store.reset();
  store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("before"));
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetInt("coins"), 20);
  EXPECT_EQ(store->GetString("name"), "ann");
  EXPECT_EQ(store->GetInt("after"), 3);
}

TEST_F(SqliteKeyValueStoreTest, AWriteReturnsBeforeTheOtherProgramLetsGoOfTheFile) {
  auto store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  OtherProgram other(_file);
  other.Exec("BEGIN EXCLUSIVE");
  // The other program lets go once the write has returned, or after a while at the latest; a
  // write that waited for the file would find it free then and be written.
  std::promise<void> returned;
  std::thread release([&other, done = returned.get_future()] {
    // Returns as soon as the promise is set, or after 3 seconds. The limit lets a SetInt that
    // blocks fail the test instead of hanging it.
    done.wait_for(std::chrono::seconds(3));
    other.Exec("COMMIT");
  });
  store->SetInt("coins", 5);
  // Read before the other program is told to let go, so it shows the state the write itself left
  // behind.
  const std::size_t waiting = store->PendingWrites();
  returned.set_value();
  // After the join the lock is gone, so Flush has to succeed, and `other` is again used by one
  // thread alone.
  release.join();
  EXPECT_EQ(waiting, 1u);
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(other.Query("SELECT int_value FROM entries WHERE key = 'coins'"),
            std::vector<sqlite3_int64>{5});
}

TEST_F(SqliteKeyValueStoreTest, ClosingWaitsForAShortLockAndWritesWhatWaits) {
  auto store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  OtherProgram other(_file);
  other.Exec("BEGIN EXCLUSIVE");
  store->SetInt("coins", 7);
  ASSERT_EQ(store->PendingWrites(), 1u);
  std::thread release([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other.Exec("COMMIT");
  });
  // Closing starts while the lock is held, and the release comes some 200 ms into the thread, so
  // the destructor has to keep trying for at least that long.
  store.reset();
  release.join();

  store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins"), 7);
  EXPECT_EQ(LinesAt(LogLevel::Error).size(), 1u);  // the one that said the file was busy
}

TEST_F(SqliteKeyValueStoreTest, ClosingWhileTheFileStaysLockedNamesWhatIsLost) {
  auto store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  store->SetInt("kept", 1);
  OtherProgram other(_file);
  other.Exec("BEGIN EXCLUSIVE");
  for (int i = 0; i < 7; ++i) store->SetInt("lost " + std::to_string(i), i);
  // The lock is released only after this returns, so the destructor must give up at some point and
  // report what it could not write.
  store.reset();
  other.Exec("COMMIT");

  const std::vector<std::string> errors = LinesAt(LogLevel::Error);
  // The first error is from the start of the lock, the second from closing.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find(_file.string()), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("7 changes"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("\"lost 0\""), std::string::npos) << errors[1];
  // The line names the first few keys and counts the others: with five of the 7 named, 2 remain.
  EXPECT_NE(errors[1].find("and 2 more"), std::string::npos) << errors[1];
  store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_FALSE(store->HasKey("lost 0"));
}

TEST_F(SqliteKeyValueStoreTest, NeverOverwritesAFileMovedAsideEarlier) {
  for (int round = 0; round < 3; ++round) {
    WriteFile(_file, "garbage " + std::to_string(round));
    // The store is closed again at once, so the next round replaces a file nobody holds open. The
    // openings follow each other quickly, so a name built from the time alone could repeat.
    ASSERT_NE(SqliteKeyValueStore::Open(_file), nullptr);
  }
  const std::vector<fs::path> moved = MovedAside(_dir);
  ASSERT_EQ(moved.size(), 3u);
  std::vector<std::string> contents;
  for (const fs::path& path : moved) contents.push_back(ReadFile(path));
  // Directory order is unspecified, so the contents are sorted before the comparison.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
  EXPECT_EQ(LinesAt(LogLevel::Warning).size(), 3u);
}

TEST_F(SqliteKeyValueStoreTest, ReportsAFileThatCannotBeOpenedAndLeavesItAlone) {
  struct Case {
    const char* name;
    fs::path file;
  };
  fs::create_directory(_dir / "folder.db");
  const Case cases[] = {{"missing folder", _dir / "missing" / "save.db"},
                        {"folder in the way", _dir / "folder.db"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gStoreLines.clear();
    EXPECT_EQ(SqliteKeyValueStore::Open(c.file), nullptr);
    const std::vector<std::string> errors = LinesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(gStoreLines.size(), 1u);
    EXPECT_NE(errors[0].find(c.file.string()), std::string::npos) << errors[0];
  }
  // A path that cannot be opened is not treated as damage: the folder is not moved aside, and the
  // missing parent is not created.
  EXPECT_TRUE(fs::is_directory(_dir / "folder.db"));
  EXPECT_FALSE(fs::exists(_dir / "missing"));
}

TEST_F(SqliteKeyValueStoreTest, FileAndSideFilesAreOwnerOnly) {
  // Under this mask a newly created file would normally be readable by others, so the store has to
  // narrow the mode itself. The mask belongs to the whole process, which is why it is put back at
  // the end.
  const mode_t oldMask = ::umask(022);
  struct Case {
    const char* name;
    mode_t existingMode;  // 0: no file before the open
  };
  for (const Case& c : {Case{"new file", 0}, Case{"loose existing file", 0644}}) {
    SCOPED_TRACE(c.name);
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(_file.string() + suffix, error);
    if (c.existingMode != 0) {
      WriteValidStore(_file, 1);
      ::chmod(_file.c_str(), c.existingMode);
    }
    auto store = SqliteKeyValueStore::Open(_file);
    ASSERT_NE(store, nullptr);
    // The write makes sure that the side files exist. They are checked while the store is open, as
    // SQLite normally deletes them on the last close.
    store->SetInt("written", 1);
    EXPECT_EQ(FileModeOf(_file), 0600u);
    EXPECT_EQ(FileModeOf(_file.string() + "-wal"), 0600u);
    EXPECT_EQ(FileModeOf(_file.string() + "-shm"), 0600u);
  }
  ::umask(oldMask);
}

TEST_F(SqliteKeyValueStoreTest, TellsItsListenerOfEachWriteThatReachedTheFileOnly) {
  auto store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  int heard = 0;
  store->OnDurableWrite([&] { ++heard; });
  store->SetInt("coins", 30);
  store->SetFloat("volume", 0.5f);
  store->SetString("name", "ring");
  store->DeleteKey("name");
  store->DeleteAll();
  // Five calls, five notices: removals count as writes, and each call reached the file by itself.
  EXPECT_EQ(heard, 5);

  // Another program takes the table away: the next write stays in memory, unheard.
  RawExec(_file, "DROP TABLE entries");
  store->SetInt("coins", 40);
  EXPECT_EQ(heard, 5);
  EXPECT_EQ(store->GetInt("coins"), 40);
  EXPECT_EQ(LinesAt(LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace engine
