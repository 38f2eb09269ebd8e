#include "game/art/shape_art.h"
#include "game/art/ui_art.h"

#include <benchmark/benchmark.h>

namespace game::art {
namespace {

using engine::Bitmap;

// Baking a 256 px ring, one run per shape (0 circle, 1 square, 2 triangle).
void BM_ArtRing256(benchmark::State& state) {
  const auto shape = static_cast<SpriteShape>(state.range(0));
  for (auto _ : state) {
    Bitmap ring = Ring(256, 0.6f, shape);
    benchmark::DoNotOptimize(ring.rgba.data());
  }
}
BENCHMARK(BM_ArtRing256)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Baking every icon kind at 128 px, as the interface does once at start-up.
void BM_ArtAllIcons128(benchmark::State& state) {
  for (auto _ : state) {
    for (IconKind kind : kIconKinds) {
      Bitmap icon = Icon(kind, 128);
      benchmark::DoNotOptimize(icon.rgba.data());
    }
  }
}
BENCHMARK(BM_ArtAllIcons128)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game::art
