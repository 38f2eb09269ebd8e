// Frame cost of drawing a pile of three-ring pieces: with SDL's software renderer offscreen at
// 540 x 960 (at 1x and at the default 2x supersampling), drawn every frame or holding still (shown
// from the kept frame start), and with the headless backend, which leaves the engine's own share
// (sorting, culling, quads, batching).
#include "engine/core/random.h"
#include "engine/host/headless_driver.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/art/shape_art.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace engine {
namespace {

using game::art::SpriteShape;
constexpr SpriteShape kShapes[] = {SpriteShape::Circle, SpriteShape::Square, SpriteShape::Triangle};
constexpr int kRingPixels[] = {128, 96, 64};

// `pieces` pieces of three nested rings, spread over the view at various rotations; `still`: drawn
// once into the backend's kept frame start and shown from it.
void BuildPile(int pieces, bool still) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(Camera::kMainCameraTag);
  cameraObject->AddComponent<Camera>();
  std::array<std::array<std::shared_ptr<Sprite>, 3>, 3> rings;
  for (int s = 0; s < 3; ++s) {
    for (int r = 0; r < 3; ++r) {
      rings[s][r] = Sprite::Create(
          std::make_shared<Bitmap>(game::art::Ring(kRingPixels[r], 0.62f, kShapes[s])), 110);
    }
  }
  const Color colors[] = {Color::Rgba8(235, 72, 72), Color::Rgba8(66, 135, 245),
                          Color::Rgba8(72, 200, 110), Color::Rgba8(250, 205, 60)};
  Random random(7);
  for (int i = 0; i < pieces; ++i) {
    GameObject* piece = GameObject::Create("piece");
    piece->transform().SetPosition({random.Range(-2.3f, 2.3f), random.Range(-4.3f, 3.5f), 0});
    piece->transform().SetEulerAngles({0, 0, random.Range(0.0f, 360.0f)});
    const int shape = random.Range(0, 3);
    for (int r = 0; r < 3; ++r) {
      auto* ring = GameObject::Create("ring", piece)->AddComponent<SpriteRenderer>(rings[shape][r]);
      ring->color = colors[random.Range(0, 4)];
      ring->still = still;
    }
  }
}

void RunFrames(benchmark::State& state, HeadlessDriver& driver, RenderSystem& render) {
  driver.RunFrame();  // textures are made on the first frame
  for (auto _ : state) driver.RunFrame();
  state.counters["draw_calls"] = render.lastFrame().drawCalls;
  state.counters["sprites"] = render.lastFrame().renderers;
  state.counters["from_still"] = render.lastFrame().fromStillStart;
}

// Arguments: pieces, supersampling, still (0: every ring drawn every frame; 1: the rings hold
// still, drawn once).
void BM_RenderPiecesSoftware(benchmark::State& state) {
  HeadlessDriver driver;
  auto backend = SdlRenderBackend::OpenOffscreen(540, 960, static_cast<int>(state.range(1)));
  if (!backend) {
    state.SkipWithError("SDL makes no software renderer");
    return;
  }
  RenderSystem render(driver.runtime(), backend.get());
  BuildPile(static_cast<int>(state.range(0)), state.range(2) != 0);
  RunFrames(state, driver, render);
}
BENCHMARK(BM_RenderPiecesSoftware)
    ->ArgsProduct({{30, 120}, {1, 2}, {0, 1}})
    ->ArgNames({"pieces", "supersample", "still"})
    ->Unit(benchmark::kMillisecond);

void BM_RenderPiecesHeadless(benchmark::State& state) {
  HeadlessDriver driver;
  HeadlessRenderBackend backend{540, 960};
  RenderSystem render(driver.runtime(), &backend);
  BuildPile(static_cast<int>(state.range(0)), false);
  RunFrames(state, driver, render);
}
BENCHMARK(BM_RenderPiecesHeadless)
    ->Arg(30)
    ->Arg(120)
    ->ArgName("pieces")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
