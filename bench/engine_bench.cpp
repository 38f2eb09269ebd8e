// Frame cost of the engine's update loop.
#include "engine/host/headless_driver.h"
#include "engine/scene/game_object.h"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

// 10,000 components in 1,000 objects of 10, updated once a frame.
void BM_Update10000Components(benchmark::State& state) {
  engine::HeadlessDriver driver;
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* o = engine::GameObject::Create("o");
    for (int j = 0; j < 10; ++j) o->AddComponent<Spinner>();
  }
  driver.RunFrame();
  for (auto _ : state) driver.RunFrame();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Update10000Components)->Unit(benchmark::kMicrosecond);

}  // namespace
