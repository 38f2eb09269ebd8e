// Cost of turning a ring outline into convex collider pieces.
#include "engine/physics/polygon_decomposition.h"

#include <benchmark/benchmark.h>

namespace {

// A circle ring of state.range(0) outer and state.range(1) inner points.
void BM_DecomposeCircleRing(benchmark::State& state) {
  const std::vector<std::vector<engine::Vector2>> ring = {
      engine::RegularOutline(static_cast<int>(state.range(0)), 1.0f),
      engine::RegularOutline(static_cast<int>(state.range(1)), 0.75f)};
  size_t pieces = 0;
  for (auto _ : state) {
    const engine::DecompositionResult result = engine::DecomposePolygon(ring);
    pieces = result.pieces.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_DecomposeCircleRing)->Args({32, 32})->Args({64, 48})->Unit(benchmark::kMicrosecond);

}  // namespace
