#include "engine/store/sqlite_key_value_store.h"

#include <benchmark/benchmark.h>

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
      store = engine::SqliteKeyValueStore::Open(_dir / "save.db");
    }
  }
  ~TempStore() {
    store.reset();
    std::error_code error;
    if (!_dir.empty()) fs::remove_all(_dir, error);
  }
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
