#include "engine/store/sqlite_key_value_store.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <signal.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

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
  sqlite3_free(error);
  sqlite3_close(db);
}

mode_t FileModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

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
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
    _file = _dir / "save.db";
    gStoreLines.clear();
    Log::SetSink(&CaptureStoreLog);
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    std::error_code error;
    fs::remove_all(_dir, error);
  }

  fs::path _dir;
  fs::path _file;
};

TEST_F(SqliteKeyValueStoreTest, KeepsEveryAcknowledgedWriteWhenTheWriterIsKilled) {
  int acks[2];
  ASSERT_EQ(::pipe(acks), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(acks[0]);
    auto store = SqliteKeyValueStore::Open(_file);
    if (!store) ::_exit(2);
    for (int i = 0; i < 10'000'000; ++i) {
      store->SetInt("key " + std::to_string(i), i * 3 + 1);
      if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(3);
    }
    ::_exit(0);
  }
  ::close(acks[1]);

  auto readAck = [&](int& index) {
    std::size_t got = 0;
    while (got < sizeof index) {
      const ssize_t n = ::read(acks[0], reinterpret_cast<char*>(&index) + got, sizeof index - got);
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return true;
  };
  int last = -1;
  for (int index; last < 100 && readAck(index);) last = index;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Acknowledgements already in the pipe when the child died count too.
  for (int index; readAck(index);) last = index;
  ::close(acks[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own, status " << status;
  ASSERT_GE(last, 100);

  auto store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  for (int i = 0; i <= last; ++i) {
    ASSERT_EQ(store->GetInt("key " + std::to_string(i), -1), i * 3 + 1) << "acknowledged key " << i;
  }
  EXPECT_TRUE(gStoreLines.empty());
}

struct Damage {
  const char* name;
  std::function<void(const fs::path& file)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class SqliteKeyValueStoreDamage : public SqliteKeyValueStoreTest,
                                  public testing::WithParamInterface<Damage> {};

void WriteValidStore(const fs::path& file, int keys) {
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  for (int i = 0; i < keys; ++i)
    store->SetString("key " + std::to_string(i), std::string(200, 'v'));
}

TEST_P(SqliteKeyValueStoreDamage, IsMovedAsideWithOneWarningAndAFreshStoreStarts) {
  GetParam().apply(_file);
  gStoreLines.clear();
  const std::string original = ReadFile(_file);
  const bool hadWal = fs::exists(_dir / "save.db-wal");
  const std::string originalWal = hadWal ? ReadFile(_dir / "save.db-wal") : "";

  auto store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("key 0"));
  EXPECT_FALSE(store->HasKey("mine"));

  const std::vector<fs::path> moved = MovedAside(_dir);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadFile(moved[0]), original);
  if (hadWal) {
    EXPECT_EQ(ReadFile(moved[0].string() + "-wal"), originalWal);
  }
  ASSERT_EQ(gStoreLines.size(), 1u);
  EXPECT_EQ(gStoreLines[0].first, LogLevel::Warning);
  EXPECT_EQ(gStoreLines[0].second.find('\n'), std::string::npos) << gStoreLines[0].second;
  EXPECT_NE(gStoreLines[0].second.find(_file.string() + " "), std::string::npos)
      << gStoreLines[0].second;
  EXPECT_NE(gStoreLines[0].second.find(moved[0].string()), std::string::npos)
      << gStoreLines[0].second;

  store->SetInt("mine", 4);
  store.reset();
  gStoreLines.clear();
  store = SqliteKeyValueStore::Open(_file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("mine"), 4);
  EXPECT_TRUE(gStoreLines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqliteKeyValueStoreDamage,
    testing::Values(
        Damage{"Garbage", [](const fs::path& file) { WriteFile(file, std::string(5000, '#')); }},
        Damage{"GarbageWithSideFiles",
               [](const fs::path& file) {
                 WriteFile(file, "this is not a database, it is a shopping list");
                 WriteFile(file.string() + "-wal", std::string(100, 'w'));
                 WriteFile(file.string() + "-shm", std::string(100, 's'));
               }},
        Damage{"CorruptPages",
               [](const fs::path& file) {
                 WriteValidStore(file, 200);
                 std::string bytes = ReadFile(file);
                 ASSERT_GT(bytes.size(), 8192u);
                 // Page 2 onward holds the table's rows; the header on page 1 stays valid.
                 for (std::size_t i = 4096 + 16; i < bytes.size(); i += 7) bytes[i] = '\x5a';
                 WriteFile(file, bytes);
               }},
        Damage{"ForeignTables",
               [](const fs::path& file) {
                 RawExec(file, "CREATE TABLE players(name TEXT); INSERT INTO players VALUES('x')");
               }},
        Damage{"WrongLayout",
               [](const fs::path& file) {
                 RawExec(file, "CREATE TABLE entries(key TEXT, value); PRAGMA user_version = 1");
               }},
        Damage{"NewerSchemaVersion",
               [](const fs::path& file) {
                 WriteValidStore(file, 3);
                 RawExec(file, "PRAGMA user_version = 2");
               }},
        Damage{"NewerSchemaVersionStillInItsWal",
               [](const fs::path& file) {
                 // A writer that died without closing leaves its last changes in the WAL only.
                 const pid_t child = ::fork();
                 if (child == 0) {
                   sqlite3* db = nullptr;
                   sqlite3_open(file.c_str(), &db);
                   const int rc = sqlite3_exec(
                       db,
                       "PRAGMA journal_mode=WAL; CREATE TABLE entries(key TEXT PRIMARY KEY NOT "
                       "NULL, type INTEGER NOT NULL, int_value INTEGER, real_value, text_value "
                       "TEXT); INSERT INTO entries VALUES('key 0', 1, 5, NULL, NULL);"
                       "PRAGMA user_version = 2",
                       nullptr, nullptr, nullptr);
                   ::_exit(rc);
                 }
                 int status = -1;
                 ::waitpid(child, &status, 0);
                 ASSERT_EQ(status, 0);
                 ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
               }}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(SqliteKeyValueStoreTest, NeverOverwritesAFileMovedAsideEarlier) {
  for (int round = 0; round < 3; ++round) {
    WriteFile(_file, "garbage " + std::to_string(round));
    ASSERT_NE(SqliteKeyValueStore::Open(_file), nullptr);
  }
  const std::vector<fs::path> moved = MovedAside(_dir);
  ASSERT_EQ(moved.size(), 3u);
  std::vector<std::string> contents;
  for (const fs::path& path : moved) contents.push_back(ReadFile(path));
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
  EXPECT_TRUE(fs::is_directory(_dir / "folder.db"));
  EXPECT_FALSE(fs::exists(_dir / "missing"));
}

TEST_F(SqliteKeyValueStoreTest, FileAndSideFilesAreOwnerOnly) {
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
    store->SetInt("written", 1);
    EXPECT_EQ(FileModeOf(_file), 0600u);
    EXPECT_EQ(FileModeOf(_file.string() + "-wal"), 0600u);
    EXPECT_EQ(FileModeOf(_file.string() + "-shm"), 0600u);
  }
  ::umask(oldMask);
}

}  // namespace
}  // namespace engine
