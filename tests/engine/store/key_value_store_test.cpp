/*
 * Runs one contract against an in-memory and an SQLite key-value store. Each test gets a new
 * Backend from the factory in its parameter, stores typed variants with Write and checks them with
 * ExpectHolds. A Reopen in between makes the SQLite case read back from its file, while the memory
 * case carries on unchanged. A value must come back only through the getter of the type it was
 * last written with.
 */
#include "engine/store/key_value_store.h"

#include "engine/store/memory_key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <variant>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

// Each backend can be reopened: the memory store keeps its instance, the SQLite one closes the
// file and opens it again, so every contract case also checks what the file kept.
class Backend {
 public:
  virtual ~Backend() = default;
  // The reference is good only until Reopen, which may destroy the store behind it, so the tests
  // ask again for each use.
  virtual KeyValueStore& Store() = 0;
  virtual void Reopen() = 0;
};

class MemoryBackend final : public Backend {
 public:
  KeyValueStore& Store() override { return _store; }
  void Reopen() override {}

 private:
  MemoryKeyValueStore _store;
};

class SqliteBackend final : public Backend {
 public:
  SqliteBackend() {
    std::string pattern = (fs::temp_directory_path() / "ringfall-kv-XXXXXX").string();
    _dir = ::mkdtemp(pattern.data());
    // _store is still null at this point, so the reset inside Reopen has no effect and the call
    // just opens the file for the first time.
    Reopen();
  }
  ~SqliteBackend() override {
    // Closes the database before its folder is removed.
    _store.reset();
    std::error_code error;
    fs::remove_all(_dir, error);
  }
  KeyValueStore& Store() override { return *_store; }
  void Reopen() override {
    // The old store goes first, so the file is closed before it is opened again and later reads
    // cannot be served from the old instance.
    _store.reset();
    _store = SqliteKeyValueStore::Open(_dir / "save.db");
    // Turns a failed open into a test failure here, before Store() would dereference null.
    if (!_store) throw std::runtime_error("cannot open the store in " + _dir.string());
  }

 private:
  fs::path _dir;
  std::unique_ptr<SqliteKeyValueStore> _store;
};

struct BackendKind {
  const char* name;
  // A factory and not a backend, since parameters are copied and shared, while each test needs a
  // store of its own.
  std::function<std::unique_ptr<Backend>()> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the object's bytes.
void PrintTo(const BackendKind& kind, std::ostream* out) { *out << kind.name; }

class KeyValueStoreContract : public testing::TestWithParam<BackendKind> {
 protected:
  void SetUp() override { _backend = GetParam().make(); }
  KeyValueStore& Store() { return _backend->Store(); }
  std::unique_ptr<Backend> _backend;
};

// A variant holds one alternative, so exactly one of the three setters runs.
void Write(KeyValueStore& store, const std::string& key, const Value& value) {
  if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Checks that the key reads back as exactly `value` with its own type and as the caller's
// default with either other type.
void ExpectHolds(const KeyValueStore& store, const std::string& key, const Value& value) {
  SCOPED_TRACE("key \"" + key + "\"");
  EXPECT_TRUE(store.HasKey(key));
  // These defaults differ from the values the tests store, so a returned default cannot be
  // mistaken for a stored value.
  const int intDefault = -12345;
  const float floatDefault = -0.5f;
  const std::string stringDefault = "default";
  if (auto* i = std::get_if<int>(&value)) {
    EXPECT_EQ(store.GetInt(key, intDefault), *i);
  } else {
    EXPECT_EQ(store.GetInt(key, intDefault), intDefault);
  }
  if (auto* f = std::get_if<float>(&value)) {
    const float read = store.GetFloat(key, floatDefault);
    // NaN compares unequal even to itself, so any NaN is accepted.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(read));
    } else {
      // Compares bits because == treats -0.0f and 0.0f as equal, though their patterns are
      // 0x80000000 and 0x00000000.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*f))
          << read << " != " << *f;
    }
  } else {
    EXPECT_EQ(store.GetFloat(key, floatDefault), floatDefault);
  }
  if (auto* s = std::get_if<std::string>(&value)) {
    EXPECT_EQ(store.GetString(key, stringDefault), *s);
  } else {
    EXPECT_EQ(store.GetString(key, stringDefault), stringDefault);
  }
}

struct Entry {
  std::string key;
  Value value;
};

const std::vector<Entry>& Entries() {
  // Picked for what a backend could blur: 3.0f must not read as the int 3, nor "42" as the int 42.
  // The length in `std::string("a\0b", 3)` keeps all three bytes, where the bare literal would
  // stop at "a". Quotes and SQL text must be stored as plain data in both keys and values.
  static const std::vector<Entry> entries = {
      {"zero", 0},
      {"int min", INT_MIN},
      {"int max", INT_MAX},
      {"float", 0.1f},
      {"float whole", 3.0f},
      {"float negative zero", -0.0f},
      {"float smallest", std::numeric_limits<float>::denorm_min()},
      {"float largest", -std::numeric_limits<float>::max()},
      {"float infinity", std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"string", std::string("gold")},
      {"string empty", std::string()},
      {"string unicode", std::string("Žluťoučký kůň 🐉 ドラゴン")},
      {"string with nul", std::string("a\0b", 3)},
      {"string digits", std::string("42")},
      {"string long", std::string(100000, 'x')},
      {"", std::string("empty key")},
      {"ключ 🔑", 7},
      {"quote ' \" ; DROP TABLE entries; --", std::string("'); DELETE FROM entries; --")},
  };
  return entries;
}

TEST_P(KeyValueStoreContract, AbsentKeyGivesTheCallersDefault) {
  EXPECT_FALSE(Store().HasKey("missing"));
  EXPECT_EQ(Store().GetInt("missing"), 0);
  EXPECT_EQ(Store().GetInt("missing", 9), 9);
  EXPECT_EQ(Store().GetFloat("missing"), 0.0f);
  EXPECT_EQ(Store().GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(Store().GetString("missing"), "");
  EXPECT_EQ(Store().GetString("missing", "none"), "none");
}

TEST_P(KeyValueStoreContract, EveryValueReadsBackWithItsTypeOnlyAlsoAfterReopen) {
  for (const Entry& entry : Entries()) {
    Write(Store(), entry.key, entry.value);
    ExpectHolds(Store(), entry.key, entry.value);
  }
  _backend->Reopen();
  // Checks the whole set again after the last write, so an entry disturbed by a later one shows up
  // too.
  for (const Entry& entry : Entries()) ExpectHolds(Store(), entry.key, entry.value);
  EXPECT_FALSE(Store().HasKey("missing"));
}

TEST_P(KeyValueStoreContract, OverwriteTakesTheNewValueAndType) {
  // Gives nine ordered pairs, same type included. After 5 and then 1.5f, GetFloat must return 1.5f
  // and GetInt the default -12345, not the old 5.
  const std::vector<Value> values = {5, 1.5f, std::string("five")};
  for (const Value& first : values) {
    for (const Value& second : values) {
      Write(Store(), "key", first);
      Write(Store(), "key", second);
      ExpectHolds(Store(), "key", second);
      _backend->Reopen();
      ExpectHolds(Store(), "key", second);
    }
  }
}

TEST_P(KeyValueStoreContract, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEverything) {
  Store().SetInt("keep", 1);
  Store().SetString("drop", "x");
  Store().DeleteKey("drop");
  // Deleting an absent key must be harmless; "keep" is checked after the reopen.
  Store().DeleteKey("never set");
  EXPECT_FALSE(Store().HasKey("drop"));
  EXPECT_EQ(Store().GetString("drop", "gone"), "gone");
  _backend->Reopen();
  EXPECT_FALSE(Store().HasKey("drop"));
  EXPECT_EQ(Store().GetInt("keep"), 1);

  // Refills the store so that DeleteAll meets every kind of entry, with "keep" still present.
  for (const Entry& entry : Entries()) Write(Store(), entry.key, entry.value);
  Store().DeleteAll();
  for (const Entry& entry : Entries()) EXPECT_FALSE(Store().HasKey(entry.key)) << entry.key;
  _backend->Reopen();
  EXPECT_FALSE(Store().HasKey("keep"));
  for (const Entry& entry : Entries()) EXPECT_FALSE(Store().HasKey(entry.key)) << entry.key;

  // An emptied store must still take new values and keep them.
  Store().SetFloat("after", 2.0f);
  _backend->Reopen();
  EXPECT_EQ(Store().GetFloat("after"), 2.0f);
}

// The last argument names each test after its backend, with endings such as "/Sqlite"; GoogleTest
// needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Backends, KeyValueStoreContract,
    testing::Values(BackendKind{"Memory", [] { return std::make_unique<MemoryBackend>(); }},
                    BackendKind{"Sqlite", [] { return std::make_unique<SqliteBackend>(); }}),
    [](const testing::TestParamInfo<BackendKind>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
