// Frame times of the game in a real window (SDL's renderer, OpenGL where there is one) with a
// settled pile on the board: level 10's board filled by bench::DropSettledPile, then 600 frames
// of 1/60 s each, every one timed from its start to the window showing it; once with the still
// picture kept, once with everything drawn every frame. It needs a display:
// bench/window_frames runs it under Xvfb on two cores with each renderer.
//
// Counters: p50_ms, p95_ms, p99_ms (frame time percentiles), over_16_7_pct (share of frames
// longer than 16.7 ms), pieces (on the board), awake (pieces with a body awake, at the end),
// drawn (renderers drawn a frame), from_still (renderers a frame shown from the still picture),
// still_redraws (frames that drew the still picture again). The label names the renderer.
#include "app/game_start.h"
#include "app/headless_game.h"
#include "app/options.h"
#include "bench/settled_pile.h"
#include "engine/host/headless_driver.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/runtime/engine_context.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "game/core/content_catalog.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/scenes/game_scene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <span>
#include <vector>

namespace {

constexpr int kLevel = 10;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr int kSpriteBakePixels = 192;  // as the window bakes them

/// The window drawing every renderer every frame, as if it kept no still picture: the figures
/// to hold the still picture's against.
class EveryFrameWindow final : public engine::RenderBackend {
 public:
  explicit EveryFrameWindow(engine::RenderBackend& window) : _window(window) {}
  int width() const override { return _window.width(); }
  int height() const override { return _window.height(); }
  engine::TextureId CreateTexture(const engine::Bitmap& bitmap) override {
    return _window.CreateTexture(bitmap);
  }
  void DestroyTexture(engine::TextureId texture) override { _window.DestroyTexture(texture); }
  void BeginFrame(engine::Color clear) override { _window.BeginFrame(clear); }
  void DrawTriangles(engine::TextureId texture, std::span<const engine::RenderVertex> vertices,
                     std::span<const int> indices) override {
    _window.DrawTriangles(texture, vertices, indices);
  }
  void SetClip(const engine::PixelRect* rect) override { _window.SetClip(rect); }
  void EndFrame() override { _window.EndFrame(); }
  bool ReadPixels(engine::Bitmap& out) override { return _window.ReadPixels(out); }

 private:
  engine::RenderBackend& _window;
};

double Percentile(const std::vector<double>& sorted, double share) {
  const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
  return sorted[at];
}

// Arguments: pieces, still (1: the still picture is kept; 0: everything is drawn every frame).
void BM_WindowWithSettledPile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool still = state.range(1) != 0;
  app::HeadlessGame game(nullptr, {}, nullptr, engine::FakeClock::kDefaultStart, kFrameSeconds);
  std::unique_ptr<engine::SdlRenderBackend> window = engine::SdlRenderBackend::OpenWindow(
      "Ringfall", game::kReferenceScreen.width, game::kReferenceScreen.height);
  if (!window) {
    state.SkipWithError("no window: run it under a display (bench/window_frames)");
    return;
  }
  engine::HeadlessDriver& driver = game.driver();
  EveryFrameWindow everyFrame(*window);
  // Nothing is drawn while the pile is dropped: that is not timed, and takes long enough.
  app::Options options;
  options.level = kLevel;
  std::string error;
  if (!game.Start(options, bench::ShippedContent(), kSpriteBakePixels, error)) std::abort();
  driver.RunSeconds(1);  // the level is generated
  const std::vector<game::ExplodableMultiObjectHandler*> pile =
      bench::DropSettledPile(driver, bench::ShippedContent(), kLevel, count);
  // Settled, a pile lies still but does not always fall asleep (a few bodies keep their island
  // awake): put to sleep, as a pile at rest should be, it stays asleep.
  for (const game::ExplodableMultiObjectHandler* piece : pile) {
    for (engine::Rigidbody2D* body :
         piece->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>()) {
      body->Sleep();
    }
  }
  driver.host().DrawTo(still ? static_cast<engine::RenderBackend*>(window.get()) : &everyFrame);
  driver.RunFrames(2);
  const engine::RenderSystem& render = *driver.runtime().context().render();

  std::vector<double> frameMs;
  double drawn = 0, fromStill = 0;
  int redraws = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    SDL_PumpEvents();
    driver.RunFrame();
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    const engine::RenderSystem::FrameCounts counts = render.lastFrame();
    drawn += counts.renderers - counts.fromStillStart;
    fromStill += counts.fromStillStart;
    redraws += counts.stillStartDrawn ? 1 : 0;
  }
  std::sort(frameMs.begin(), frameMs.end());
  const double frames = static_cast<double>(frameMs.size());
  int awake = 0;
  for (const game::ExplodableMultiObjectHandler* piece : pile) {
    const auto bodies = piece->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>();
    awake += std::any_of(bodies.begin(), bodies.end(),
                         [](const engine::Rigidbody2D* b) { return b->IsAwake(); })
                 ? 1
                 : 0;
  }
  state.counters["p50_ms"] = Percentile(frameMs, 0.50);
  state.counters["p95_ms"] = Percentile(frameMs, 0.95);
  state.counters["p99_ms"] = Percentile(frameMs, 0.99);
  state.counters["over_16_7_pct"] =
      100.0 *
      static_cast<double>(std::count_if(frameMs.begin(), frameMs.end(),
                                        [](double ms) { return ms > kFrameBudgetMs; })) /
      frames;
  state.counters["pieces"] = static_cast<double>(pile.size());
  state.counters["awake"] = awake;
  state.counters["drawn"] = drawn / frames;
  state.counters["from_still"] = fromStill / frames;
  state.counters["still_redraws"] = redraws;
  state.SetLabel(window->rendererName() + (window->vsync() ? " vsync" : ""));
}
BENCHMARK(BM_WindowWithSettledPile)
    ->ArgsProduct({{30, 120}, {0, 1}})
    ->ArgNames({"pieces", "still"})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
