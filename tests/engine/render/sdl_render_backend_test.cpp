/*
 * Draws small scenes through the render system with a real SDL renderer and checks the pixels that
 * ReadPixels gives back. The fixture sets the video driver, owns the engine and the render system,
 * and builds scenes with Stage and Place; the tests open their own backends, offscreen or in a
 * window, and the drawing tests are skipped where SDL makes none. Stage comes before the first
 * frame, as it ties the render system to the backend. Frames put together from the kept still
 * start are compared byte for byte with frames drawn directly.
 */
#include "engine/render/sdl_render_backend.h"

#include "engine/core/log.h"
#include "engine/host/headless_driver.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "tests/support/plain_shapes.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdlib.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// SDL's video runs on its dummy driver: no display is needed.
class SdlRenderBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before setenv runs, which may invalidate the pointer getenv gave.
    if (const char* before = ::getenv("SDL_VIDEODRIVER")) _before = before;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  void TearDown() override {
    // Puts the driver setting back for the tests that follow in this process, also after a test
    // that set another driver itself.
    if (_before.empty()) {
      ::unsetenv("SDL_VIDEODRIVER");
    } else {
      ::setenv("SDL_VIDEODRIVER", _before.c_str(), 1);
    }
  }

  // A camera with `background` and the render system drawing into `backend`.
  void Stage(RenderBackend& backend, Color background) {
    render = std::make_unique<RenderSystem>(driver.runtime(), &backend);
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag(Camera::kMainCameraTag);
    object->AddComponent<Camera>()->backgroundColor = background;
  }

  SpriteRenderer* Place(std::shared_ptr<Sprite> sprite, Vector2 at, Color tint, float degrees = 0) {
    GameObject* object = GameObject::Create("sprite");
    object->transform().SetPosition(at);
    object->transform().SetEulerAngles({0, 0, degrees});
    auto* r = object->AddComponent<SpriteRenderer>(std::move(sprite));
    r->color = tint;
    return r;
  }

  // Declared before the render system, which is made with its runtime, and so destroyed after it.
  HeadlessDriver driver;
  std::unique_ptr<RenderSystem> render;

 private:
  std::string _before;
};

std::shared_ptr<Sprite> Baked(Bitmap bitmap, float pixelsPerUnit = 100) {
  return Sprite::Create(std::make_shared<Bitmap>(std::move(bitmap)), pixelsPerUnit);
}

// Compares the colour within a tolerance but wants alpha exactly 255: a finished frame is opaque
// whatever was blended into it.
void ExpectColor(const Bitmap& frame, int x, int y, Pixel expected, int tolerance,
                 const char* what) {
  const Pixel p = frame.At(x, y);
  EXPECT_NEAR(p.r, expected.r, tolerance) << what << " at " << x << ", " << y;
  EXPECT_NEAR(p.g, expected.g, tolerance) << what << " at " << x << ", " << y;
  EXPECT_NEAR(p.b, expected.b, tolerance) << what << " at " << x << ", " << y;
  EXPECT_EQ(p.a, 255) << what;
}

TEST_F(SdlRenderBackendTest, OffscreenPictureShowsTheSceneAndItsScreenshot) {
  std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::OpenOffscreen(540, 960);
  if (!backend) GTEST_SKIP() << "SDL makes no software renderer here";
  EXPECT_FALSE(backend->isWindow());
  Stage(*backend, Color(0, 0, 1, 1));
  const auto disc = Baked(test::PlainDisc(128));  // 1.28 units: 123 pixels across
  Place(disc, {0, 0}, Color(1, 0, 0, 1));
  Place(disc, {-2, 1}, Color(0, 1, 0, 1));  // pixel (78, 384)
  Bitmap frame;
  EXPECT_FALSE(backend->ReadPixels(frame)) << "nothing is finished yet";
  driver.RunFrame();
  ASSERT_TRUE(backend->ReadPixels(frame));
  ASSERT_EQ(frame.width, 540);
  ASSERT_EQ(frame.height, 960);
  for (auto [x, y] : {std::pair{0, 0}, {539, 0}, {0, 959}, {539, 959}, {270, 700}}) {
    ExpectColor(frame, x, y, {0, 0, 255, 255}, 0, "background");
  }
  const Pixel centre = frame.At(270, 480), left = frame.At(78, 384);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g + centre.b, 10);
  EXPECT_GT(left.g, 200);
  EXPECT_LT(left.r + left.b, 10);
  // The disc's edge, about 61 pixels out, is blended into the background.
  int blended = 0;
  // Walks right from the red centre to beyond the edge near x 331; a pixel with both red and blue
  // in it is a mix of disc and background.
  for (int x = 270; x < 360; ++x) blended += frame.At(x, 480).r > 20 && frame.At(x, 480).b > 20;
  EXPECT_GE(blended, 1);

  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / "render_backend_screenshot.png";
  std::string error;
  ASSERT_TRUE(render->Screenshot(file, error)) << error;
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
  std::vector<std::uint8_t> expected;
  ASSERT_TRUE(EncodePng(frame, expected, error)) << error;
  EXPECT_EQ(written, expected) << "the file holds the frame ReadPixels gives";
  std::filesystem::remove(file);
}

TEST_F(SdlRenderBackendTest, TurnedSpritesAreFilteredAndEdgesHaveNoDarkFringe) {
  std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::OpenOffscreen(540, 960);
  if (!backend) GTEST_SKIP() << "SDL makes no software renderer here";
  Stage(*backend, Color::White());
  // A hard-edged opaque square turned 30 degrees over white, tinted black: any grey pixel comes
  // from filtering.
  Place(Baked(Bitmap::Create(64, 64, Pixel{255, 255, 255, 255}), 32), {-1.5f, 2}, Color::Black(),
        30);
  // A white disc with a soft edge whose clear pixels are black: scaled up over white, careless
  // filtering would ring it with grey.
  Bitmap soft = Bitmap::Create(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
      // Alpha falls from 1 to 0 over one pixel of radius: 1 up to 29, 0.4 at 29.6, 0 from 30 on.
      // Pixels at 0 are left as Create made them.
      const float a = std::clamp(30 - d, 0.0f, 1.0f);
      if (a > 0) soft.Set(x, y, Pixel{255, 255, 255, static_cast<std::uint8_t>(a * 255)});
    }
  }
  // 64 pixels at 25 a unit are 2.56 units, about 246 screen pixels: each picture pixel is spread
  // over almost 4, so a fringe would be wide enough to see.
  Place(Baked(soft, 25), {1.2f, -2}, Color::White());
  driver.RunFrame();
  Bitmap frame;
  ASSERT_TRUE(backend->ReadPixels(frame));

  int grey = 0;
  // The square's centre (-1.5, 2) is pixel (126, 288). Its sides are 2 units, 192 pixels, so the
  // outline is some 768 pixels long; unfiltered, it would be plain black against white and the
  // count zero.
  for (int y = 288 - 150; y < 288 + 150; ++y) {
    for (int x = 126 - 150; x < 126 + 150; ++x) {
      const Pixel p = frame.At(x, y);
      if (p.r > 25 && p.r < 230) ++grey;
    }
  }
  EXPECT_GT(grey, 400) << "the turned square's edges are smoothed";
  int darkest = 255;
  for (int y = 672 - 140; y < 672 + 140; ++y) {
    for (int x = 385 - 140; x < 385 + 140; ++x) darkest = std::min<int>(darkest, frame.At(x, y).r);
  }
  EXPECT_GE(darkest, 250) << "no fringe around the soft disc";
}

TEST_F(SdlRenderBackendTest, TheStillStartShowsThePictureDrawingItWouldGive) {
  // Turned, translucent, overlapping sprites with a shadow, one clipped around a mask; among
  // them in order two that are not still, one meeting a still sprite drawn after it and one
  // meeting none; and one over them all that is not still.
  const auto disc = Baked(test::PlainDisc(128));
  const auto square = Baked(Bitmap::Create(64, 64, Pixel{255, 255, 255, 255}), 40);
  const auto small = Baked(Bitmap::Create(32, 32, Pixel{255, 255, 255, 255}), 40);
  std::vector<SpriteRenderer*> still = {
      Place(disc, {0, 0}, Color(1, 0.2f, 0.2f, 0.8f), 10),
      Place(square, {0.5f, 0.4f}, Color(0.2f, 1, 0.4f, 0.6f), 33)};
  // This small square comes after the first two still sprites and before the other two. It
  // overlaps the disc that follows, so that disc must be drawn after it and stays out of the
  // start; the last still square does not touch it and joins, which makes 3 sprites in the start.
  Place(small, {-0.9f, -0.9f}, Color(0.5f, 0, 0.9f, 0.7f), 20);
  Place(small, {-1.5f, 3}, Color(0, 0, 0, 1));
  still.push_back(Place(disc, {-0.6f, -0.5f}, Color(1, 1, 1, 0.5f)));
  still.push_back(Place(square, {1.2f, -1}, Color(0.9f, 0.8f, 0.1f, 1), 71));
  still[0]->shadow = disc;
  still[0]->shadowOffset = {0.1f, -0.1f};
  still[3]->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  GameObject* mask = GameObject::Create("mask");
  mask->transform().SetPosition({1.2f, -1, 0});
  // A 0.5 unit hole in the middle of a 1.6 unit square, so the square is drawn as bands around it.
  mask->AddComponent<SpriteMask>(Baked(Bitmap::Create(50, 50, Pixel{255, 255, 255, 255})));
  Place(square, {0.3f, -0.3f}, Color(0.1f, 0.1f, 1, 0.7f), 45)->sortingOrder = 1;

  for (const int supersample : {1, 2}) {
    SCOPED_TRACE(supersample);
    std::unique_ptr<SdlRenderBackend> backend =
        SdlRenderBackend::OpenOffscreen(540, 960, supersample);
    if (!backend) GTEST_SKIP() << "SDL makes no software renderer here";
    ASSERT_TRUE(backend->KeepsFrameStart());
    // The scene and its camera outlive the first pass, so the second makes a render system but no
    // second camera.
    if (supersample == 1) {
      Stage(*backend, Color(0.2f, 0.3f, 0.5f, 1));
    } else {
      render = std::make_unique<RenderSystem>(driver.runtime(), backend.get());
    }
    // Undoes the move made at the end of the pass before.
    still[1]->transform().SetPosition({0.5f, 0.4f, 0});
    const auto frame = [&](bool kept) {
      for (SpriteRenderer* r : still) r->still = kept;
      driver.RunFrame();
      Bitmap picture;
      // EXPECT and not ASSERT: a fatal assertion needs a function that returns nothing, and this
      // one returns the picture.
      EXPECT_TRUE(backend->ReadPixels(picture));
      return picture;
    };
    // The same scene three ways: drawn directly, drawn through a start made in this frame, and
    // shown from the start kept by the frame before. The bytes must be equal without tolerance, at
    // both supersample settings.
    const Bitmap direct = frame(false);
    const Bitmap keeping = frame(true);
    EXPECT_TRUE(render->lastFrame().stillStartDrawn);
    EXPECT_EQ(keeping.rgba, direct.rgba) << "drawn into the kept start";
    const Bitmap fromKept = frame(true);
    EXPECT_FALSE(render->lastFrame().stillStartDrawn);
    EXPECT_EQ(render->lastFrame().fromStillStart, 3) << "all but the one drawn after the first";
    EXPECT_EQ(fromKept.rgba, direct.rgba) << "shown from the kept start";

    // A still sprite moves: the start is drawn again, as drawing directly would have it.
    still[1]->transform().SetPosition({-0.2f, 0.6f, 0});
    const Bitmap moved = frame(true);
    EXPECT_TRUE(render->lastFrame().stillStartDrawn);
    // Shows that the move changed the picture, so a stale start could not pass the next check.
    EXPECT_NE(moved.rgba, direct.rgba);
    EXPECT_EQ(moved.rgba, frame(false).rgba);
    render.reset();
  }
}

TEST_F(SdlRenderBackendTest, WindowLetterboxesTheScreenAndKeepsTheInputMapping) {
  std::unique_ptr<SdlRenderBackend> window = SdlRenderBackend::OpenWindow("render test", 540, 960);
  if (!window) GTEST_SKIP() << "SDL opens no window here, even with the dummy driver";
  EXPECT_TRUE(window->isWindow());
  std::vector<ScreenMapping> told;
  window->SetScreenMappingListener([&](const ScreenMapping& m) { told.push_back(m); });
  ASSERT_EQ(told.size(), 1u);
  EXPECT_FLOAT_EQ(told[0].scale, 1);
  EXPECT_EQ(window->width(), 540);
  EXPECT_EQ(window->height(), 960);

  SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
  // SDL numbers windows upwards through the process, so windows opened by earlier tests can push
  // this one's id past 1.
  for (Uint32 id = 1; !sdlWindow && id < 16; ++id) sdlWindow = SDL_GetWindowFromID(id);
  ASSERT_NE(sdlWindow, nullptr);
  SDL_SetWindowSize(sdlWindow, 1080, 1000);
  bool changed = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) changed |= window->HandleEvent(event);
  EXPECT_TRUE(changed);
  ASSERT_EQ(told.size(), 2u);
  // The smaller of 1080 / 540 = 2 and 1000 / 960 = 1.0417 is used, so the height is filled and the
  // width takes 562.5, leaving bars of 258.75 at the left and right.
  EXPECT_FLOAT_EQ(told[1].scale, 1000.0f / 960);
  EXPECT_FLOAT_EQ(told[1].offset.x, (1080 - 540 * 1000.0f / 960) / 2);
  EXPECT_NEAR(told[1].offset.y, 0, 1e-3f);

  Stage(*window, Color(1, 0, 0, 1));
  driver.RunFrame();
  Bitmap frame;
  EXPECT_FALSE(window->ReadPixels(frame)) << "a window keeps frames only when asked";
  window->RequestCapture();
  driver.RunFrame();
  ASSERT_TRUE(window->ReadPixels(frame));
  // The frame is read at the size of the screen, not of the window, and its corners are red: the
  // bars are not part of it.
  ASSERT_EQ(frame.width, 540);
  ExpectColor(frame, 0, 0, {255, 0, 0, 255}, 2, "screen corner");
  ExpectColor(frame, 539, 959, {255, 0, 0, 255}, 2, "screen corner");
}

TEST_F(SdlRenderBackendTest, AResizedWindowDrawsItsStillStartAgainAtTheNewSize) {
  std::unique_ptr<SdlRenderBackend> window = SdlRenderBackend::OpenWindow("render test", 540, 960);
  if (!window) GTEST_SKIP() << "SDL opens no window here, even with the dummy driver";
  if (!window->KeepsFrameStart()) GTEST_SKIP() << "this renderer draws into no textures";
  Stage(*window, Color(0, 0, 1, 1));
  SpriteRenderer* disc = Place(Baked(test::PlainDisc(128)), {0.3f, 0}, Color(1, 0.5f, 0, 0.7f), 20);
  disc->still = true;
  driver.RunFrame();
  driver.RunFrame();
  EXPECT_FALSE(render->lastFrame().stillStartDrawn);
  EXPECT_TRUE(window->HasKeptStart());

  SDL_Window* sdlWindow = nullptr;
  for (Uint32 id = 1; !sdlWindow && id < 16; ++id) sdlWindow = SDL_GetWindowFromID(id);
  ASSERT_NE(sdlWindow, nullptr);
  SDL_SetWindowSize(sdlWindow, 1080, 1000);
  SDL_Event event;
  while (SDL_PollEvent(&event)) window->HandleEvent(event);
  EXPECT_FALSE(window->HasKeptStart()) << "kept at the old size";
  const auto capture = [&] {
    window->RequestCapture();
    driver.RunFrame();
    Bitmap frame;
    EXPECT_TRUE(window->ReadPixels(frame));
    return frame;
  };
  // This capture makes the start again at the new size; the next one, with the disc no longer
  // still, draws it directly for comparison.
  const Bitmap kept = capture();
  EXPECT_TRUE(render->lastFrame().stillStartDrawn);
  disc->still = false;
  EXPECT_EQ(kept.rgba, capture().rgba) << "as drawn directly";
}

// Global because the sink below is a lambda without captures and can reach no local.
std::vector<std::string> gLogLines;

TEST_F(SdlRenderBackendTest, FailuresGiveNoBackendAndOneLogLineEach) {
  gLogLines.clear();
  Log::SetSink([](LogLevel, std::string_view line) { gLogLines.emplace_back(line); });
  EXPECT_EQ(SdlRenderBackend::OpenOffscreen(0, 960), nullptr);
  EXPECT_EQ(SdlRenderBackend::OpenWindow("bad", 540, -1), nullptr);
  ::setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
  EXPECT_EQ(SdlRenderBackend::OpenWindow("no video", 540, 960), nullptr);
  // Taken out before the first ASSERT, which leaves the test when it fails and would leave the
  // sink in place.
  Log::SetSink(nullptr);
  ASSERT_EQ(gLogLines.size(), 3u);
  EXPECT_NE(gLogLines[0].find("0 x 960"), std::string::npos) << gLogLines[0];
  EXPECT_NE(gLogLines[2].find("no video device"), std::string::npos) << gLogLines[2];
}

}  // namespace
}  // namespace engine
