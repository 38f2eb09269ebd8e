// Cost of one TweenManager update with many running tweens.
#include "engine/runtime/engine_context.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// 1,000 tweens on standalone transforms: 500 moves and 500 scale punches, looping so that every
// one keeps running; one Update a frame at 60 frames a second.
void BM_Update1000Tweens(benchmark::State& state) {
  engine::TweenManager manager;
  engine::EngineContext::Current().SetTweens(&manager);
  std::vector<std::unique_ptr<engine::Transform>> transforms;
  for (int i = 0; i < 1000; ++i) {
    auto& t = *transforms.emplace_back(std::make_unique<engine::Transform>(nullptr));
    const float length = 0.5f + 0.001f * static_cast<float>(i);
    if (i % 2 == 0) {
      engine::Tweens::Move(t, {10, 5, 0}, length).SetLoops(-1, engine::LoopType::Yoyo);
    } else {
      engine::Tweens::PunchScale(t, {0.3f, 0.3f, 0}, length).SetLoops(-1);
    }
  }
  manager.Update(1.0f / 60, 1.0f / 60);
  for (auto _ : state) {
    manager.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(transforms.front()->localPosition());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  engine::EngineContext::Current().SetTweens(nullptr);
}
BENCHMARK(BM_Update1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
