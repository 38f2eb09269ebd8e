#include "engine/core/log.h"
#include "engine/store/sqlite_key_value_store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed afterwards. Every write is synced to disk, so the
// numbers depend on the disk far more than on the code.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "ringfall-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) {
      _dir = pattern;
      file = _dir / "save.db";
      store = engine::SqliteKeyValueStore::Open(file);
    }
  }
  ~TempStore() {
    store.reset();
    std::error_code error;
    if (!_dir.empty()) fs::remove_all(_dir, error);
  }
  fs::path file;
  std::unique_ptr<engine::SqliteKeyValueStore> store;

 private:
  fs::path _dir;
};

void BM_SetIntSameKey(benchmark::State& state) {
  TempStore temp;
  if (!temp.store) return state.SkipWithError("cannot open the store");
  int value = 0;
  for (auto _ : state) temp.store->SetInt("score", ++value);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntSameKey)->UseRealTime();

void BM_SetIntDistinctKeys(benchmark::State& state) {
  TempStore temp;
  if (!temp.store) return state.SkipWithError("cannot open the store");
  int value = 0;
  std::string key;
  for (auto _ : state) {
    key = "level " + std::to_string(value);
    temp.store->SetInt(key, ++value);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntDistinctKeys)->UseRealTime();

// Writes while another program holds the file locked: each one finds the file busy, leaves its
// change waiting in memory and returns. Compare with BM_SetIntDistinctKeys, which syncs each
// write to the disk. The counters show every write found the file busy and what waited landed
// once the lock was gone.
void BM_SetIntWhileLocked(benchmark::State& state) {
  TempStore temp;
  if (!temp.store) return state.SkipWithError("cannot open the store");
  sqlite3* other = nullptr;
  if (sqlite3_open(temp.file.c_str(), &other) != SQLITE_OK ||
      sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(other);
    return state.SkipWithError("cannot lock the store");
  }
  // The store says once that the file is busy; the line is not what is measured.
  const engine::LogLevel level = engine::Log::Level();
  engine::Log::SetLevel(engine::LogLevel::Off);
  constexpr int kKeys = 100;
  int value = 0;
  std::string key;
  std::int64_t busyWrites = 0;
  for (auto _ : state) {
    key = "level " + std::to_string(value % kKeys);
    temp.store->SetInt(key, ++value);
    if (temp.store->PendingWrites() > 0) ++busyWrites;
  }
  state.counters["writes"] = static_cast<double>(state.iterations());
  state.counters["busy_writes"] = static_cast<double>(busyWrites);
  state.counters["waiting"] = static_cast<double>(temp.store->PendingWrites());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  state.counters["landed_after_unlock"] = temp.store->Flush() ? 1 : 0;
  engine::Log::SetLevel(level);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntWhileLocked)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
  TempStore temp;
  if (!temp.store) return state.SkipWithError("cannot open the store");
  constexpr int kKeys = 1000;
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) {
    keys.push_back("level " + std::to_string(i));
    temp.store->SetInt(keys.back(), i);
  }
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(temp.store->GetInt(keys[next]));
    next = (next + 1) % keys.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

}  // namespace
