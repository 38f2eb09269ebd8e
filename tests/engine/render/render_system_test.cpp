/*
 * Runs whole frames through the render system and checks what reaches the backend: draw order,
 * culling, batching, mask clips, overlays, textures, and the still start of a frame that is kept
 * until something in it changes. A test places objects, runs a frame, then reads the calls a
 * RecordingBackend took or the counts in lastFrame(). Sprites are told apart by their width. The
 * sprite tests work on images and backends directly, without an engine. The still-start fixture
 * uses the headless backend, which can keep a start; the last test uses one that cannot.
 */
#include "engine/render/render_system.h"

#include "engine/render/headless_render_backend.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine_context.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

class RenderSystemTest : public render_test::RenderTest {
 protected:
  // Makes a new bitmap at each call, so sprites added here do not share a texture; to get two
  // quads into one draw call, a test copies the object instead.
  SpriteRenderer* Add(int width, const std::string& layer = "Default", int order = 0,
                      Vector3 at = {}) {
    GameObject* object = GameObject::Create("sprite " + std::to_string(width));
    object->transform().SetPosition(at);
    auto* r = object->AddComponent<SpriteRenderer>(render_test::PlainSprite(width));
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
};

TEST_F(RenderSystemTest, DrawsByLayerThenOrderThenCreationAndBatchesOneTexture) {
  render.SetSortingLayers({"Back", "Default", "Front"});
  // Positions count from Default at 0: the layer before it is -1, and an unknown name falls back
  // to 0.
  EXPECT_EQ(render.SortingLayerOrder("Back"), -1);
  EXPECT_EQ(render.SortingLayerOrder("no such layer"), 0);
  Add(11, "Front");
  Add(12, "Default", 5);
  Add(13, "Back", 9);
  Add(14, "no such layer", 5);  // draws as Default, after 12 (made later)
  Add(15, "Default", -3);
  SpriteRenderer* hidden = Add(16);
  hidden->SetEnabled(false);
  // Copies share the sprite, hence the texture: consecutive quads of it are one call.
  SpriteRenderer* shared = Add(17, "Front", 1);
  GameObject::Instantiate(*shared->gameObject());
  driver.RunFrame();

  // One width per draw call, not per sprite: 17 stands for the original and its copy, whose two
  // quads make 12 indices. The layer outweighs the order, so 13 comes first in spite of its order
  // 9.
  EXPECT_EQ(backend.DrawnWidths(), (std::vector<int>{13, 15, 12, 14, 11, 17}));
  EXPECT_EQ(backend.calls.back().indices.size(), 12u);
  EXPECT_EQ(render.lastFrame().renderers, 7);
  EXPECT_EQ(render.lastFrame().drawCalls, 6);
  EXPECT_EQ(backend.clearColor, camera->backgroundColor);

  hidden->SetEnabled(true);
  // The copy holds the sprite too, so 17 is still drawn; 16 takes its place at order 0, between -3
  // and 5.
  GameObject::Destroy(shared->gameObject());
  driver.RunFrame();
  EXPECT_EQ(backend.DrawnWidths(), (std::vector<int>{13, 15, 16, 12, 14, 11, 17}));
}

TEST_F(RenderSystemTest, CullsWhatTheCameraDoesNotSeeAndPlacesQuadsInPixels) {
  Add(50, "Default", 0, {1, 2, 0});     // 0.5 x 0.1 units
  Add(51, "Default", 0, {3.2f, 0, 0});  // the view is 5.625 units wide: just out of sight
  driver.RunFrame();
  ASSERT_EQ(backend.DrawnWidths(), (std::vector<int>{50}));
  // 96 pixels a unit, the origin at the screen centre, y down.
  const auto& v = backend.calls[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  // The quad spans 0.75 to 1.25 units across and 1.95 to 2.05 up, so corner 0 is its top left,
  // (342, 283.2), and corner 2 the opposite one, (390, 292.8).
  EXPECT_NEAR(v[0].position.x, 270 + 96 * 0.75f, 1e-3f);
  EXPECT_NEAR(v[0].position.y, 480 - 96 * 2.05f, 1e-3f);
  EXPECT_NEAR(v[2].position.x, 270 + 96 * 1.25f, 1e-3f);
  EXPECT_NEAR(v[2].position.y, 480 - 96 * 1.95f, 1e-3f);
  EXPECT_EQ(v[0].uv, (Vector2{0, 0}));
  EXPECT_EQ(v[2].uv, (Vector2{1, 1}));
}

TEST_F(RenderSystemTest, MasksClipToTheirScreenRectangle) {
  SpriteRenderer* inside = Add(20, "Default", 1);
  inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  SpriteRenderer* outside = Add(21, "Default", 2);
  outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  Add(22, "Default", 3);

  driver.RunFrame();  // no mask: inside-only shows nothing, outside-only shows whole
  EXPECT_EQ(backend.DrawnWidths(), (std::vector<int>{21, 22}));
  EXPECT_FALSE(backend.calls[0].clip.has_value());

  // A 2 x 1 unit mask centred at (0, 1): pixels 174..366 across, 336..432 down.
  GameObject* maskObject = GameObject::Create("mask");
  maskObject->transform().SetPosition({0, 1, 0});
  maskObject->AddComponent<SpriteMask>(render_test::PlainSprite(200, 100));
  driver.RunFrame();
  // The sprites lie at the screen centre, near y 480, outside the mask's rectangle, yet their
  // calls are recorded: the clip goes to the backend with the call and is not used to cull.
  ASSERT_EQ(backend.DrawnWidths(), (std::vector<int>{20, 21, 21, 21, 21, 22}));
  const PixelRect in = *backend.calls[0].clip;
  EXPECT_EQ(in.x, 174);
  EXPECT_EQ(in.y, 336);
  EXPECT_EQ(in.width, 192);
  EXPECT_EQ(in.height, 96);
  // The four bands around it cover the rest of the screen once.
  int area = 0;
  for (int i = 1; i <= 4; ++i) area += backend.calls[i].clip->width * backend.calls[i].clip->height;
  EXPECT_EQ(area, 540 * 960 - 192 * 96);
  EXPECT_FALSE(backend.calls[5].clip.has_value());
}

TEST_F(RenderSystemTest, AMaskWithACustomRangeClipsOnlyTheSortingOrdersInIt) {
  // Everywhere: a 1 x 1 unit mask at (0, 2), pixels 222..318 across, 240..336 down.
  GameObject* everywhere = GameObject::Create("mask");
  everywhere->transform().SetPosition({0, 2, 0});
  everywhere->AddComponent<SpriteMask>(render_test::PlainSprite(100, 100));
  // Orders 5 and 6 only: a 2 x 1 unit mask at (0, -1), pixels 174..366 across, 528..624 down.
  GameObject* ranged = GameObject::Create("ranged mask");
  ranged->transform().SetPosition({0, -1, 0});
  auto* mask = ranged->AddComponent<SpriteMask>(render_test::PlainSprite(200, 100));
  mask->isCustomRangeActive = true;
  // The back order is left out and the front one counted in: 4 and 6 take in orders 5 and 6.
  mask->backSortingOrder = 4;
  mask->frontSortingOrder = 6;

  for (int order : {4, 5, 6, 7}) {
    // The width, 20 + order, shows the sorting order in the list of widths. The outside sprite,
    // 30, is added after 25 at the same order 5, so its four bands come between 25 and 26.
    Add(20 + order, "Default", order)->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  }
  Add(30, "Default", 5)->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  driver.RunFrame();

  ASSERT_EQ(backend.DrawnWidths(), (std::vector<int>{24, 25, 30, 30, 30, 30, 26, 27}));
  const auto clip = [&](std::size_t call) { return *backend.calls[call].clip; };
  for (std::size_t call : {0u, 7u}) {  // orders 4 and 7: outside the range
    EXPECT_EQ(clip(call).y, 240) << call;
    EXPECT_EQ(clip(call).height, 96) << call;
  }
  // Two masks clip to the one rectangle around both, gap included: 174 to 366 across and 240 to
  // 624 down, which is 192 x 384.
  for (std::size_t call : {1u, 6u}) {  // orders 5 and 6: around both masks
    EXPECT_EQ(clip(call).x, 174) << call;
    EXPECT_EQ(clip(call).y, 240) << call;
    EXPECT_EQ(clip(call).width, 192) << call;
    EXPECT_EQ(clip(call).height, 384) << call;
  }
  // Outside both masks: the bands around their rectangle.
  int area = 0;
  for (std::size_t call = 2; call <= 5; ++call) area += clip(call).width * clip(call).height;
  EXPECT_EQ(area, 540 * 960 - 192 * 384);
}

// An overlay that logs its name and how many calls the backend had taken in the frame when its
// turn came, which places it against the world's drawing. The log is not owned and must outlive
// the recorder. The cast is to a reference, so a backend that is not a RecordingBackend throws
// std::bad_cast.
class OverlayRecorder : public OverlayPass {
 public:
  explicit OverlayRecorder(std::vector<std::string>* log, std::string name)
      : _log(log), _name(std::move(name)) {}
  void DrawOverlay(RenderBackend& backend) override {
    _log->push_back(
        _name + " after " +
        std::to_string(dynamic_cast<render_test::RecordingBackend&>(backend).calls.size()));
  }

 private:
  std::vector<std::string>* _log;
  std::string _name;
};

TEST_F(RenderSystemTest, OverlaysDrawAfterTheWorldInTheOrderAdded) {
  Add(30);
  std::vector<std::string> log;
  OverlayRecorder a(&log, "a"), b(&log, "b");
  render.AddOverlay(&a);
  render.AddOverlay(&b);
  // Added a second time, it still draws once a frame and in its first place, and one RemoveOverlay
  // takes it out.
  render.AddOverlay(&a);
  driver.RunFrame();
  render.RemoveOverlay(&a);
  driver.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"a after 1", "b after 1", "b after 1"}));
}

TEST_F(RenderSystemTest, RenderersOverTheInterfaceDrawAfterTheOverlaysInTheirOwnOrder) {
  Add(40, "Default", 5);
  SpriteRenderer* over = Add(41, "Default", 2);
  over->overInterface = true;
  // Sorting orders count within the group over the interface: 42 at -1 comes before 41 at 2,
  // though made later. 40 belongs to the world and is drawn before both in spite of its order 5.
  Add(42, "Default", -1)->overInterface = true;
  GameObject::Instantiate(*over->gameObject());  // a copy is drawn over it too, after it
  std::vector<std::string> log;
  OverlayRecorder overlay(&log, "interface");
  render.AddOverlay(&overlay);
  driver.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"interface after 1"}));
  // The copy shares the original's texture and follows it: one call for both.
  EXPECT_EQ(backend.DrawnWidths(), (std::vector<int>{40, 42, 41}));
  EXPECT_EQ(render.lastFrame().renderers, 4);
  EXPECT_EQ(render.lastFrame().drawCalls, 3);
}

TEST(RenderSystemHeadlessTest, WithoutABackendNothingIsDrawnAndNoScreenshotIsMade) {
  HeadlessDriver driver;
  RenderSystem render(driver.runtime(), nullptr);
  EXPECT_EQ(EngineContext::Current().render(), &render);
  EXPECT_EQ(render.screenSize(), Vector2()) << "no screen until the game sets one";
  driver.runtime().SetScreenSize({720, 1280});
  EXPECT_EQ(render.screenSize(), (Vector2{720, 1280})) << "the runtime's screen";
  GameObject::Create("sprite")->AddComponent<SpriteRenderer>(render_test::PlainSprite(10));
  driver.RunFrame();
  EXPECT_EQ(render.lastFrame().renderers, 0);
  std::string error;
  EXPECT_FALSE(render.Screenshot("/tmp/never.png", error));
  EXPECT_NE(error.find("/tmp/never.png"), std::string::npos) << error;
}

TEST(RenderSystemHeadlessTest, HeadlessBackendCountsTheFrameAndTextures) {
  HeadlessDriver driver;
  HeadlessRenderBackend backend{540, 960};
  RenderSystem render(driver.runtime(), &backend);
  GameObject::Create("camera")->AddComponent<Camera>();
  auto* sprite =
      GameObject::Create("a")->AddComponent<SpriteRenderer>(render_test::PlainSprite(10));
  GameObject::Create("b")->AddComponent<SpriteRenderer>(render_test::PlainSprite(12));
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->positions = {{-1, 0, 0}, {1, 0, 0}};
  // Two frames, to show that lastFrame() holds one frame's counts and not a sum.
  driver.RunFrames(2);
  EXPECT_EQ(backend.frames(), 2u);
  EXPECT_EQ(backend.lastFrame().drawCalls, 3);
  // Two triangles for each sprite, and the other 18 for the line.
  EXPECT_EQ(backend.lastFrame().triangles, 2 + 2 + 3 * 2 * 3);
  EXPECT_EQ(backend.liveTextures(), 2);
  std::string error;
  EXPECT_FALSE(render.Screenshot("/tmp/never.png", error));
  sprite->sprite.reset();  // the last holder of the image lets its texture go
  EXPECT_EQ(backend.liveTextures(), 1);
}

TEST(SpriteTest, RectanglesOfAnImageAndTexturesPerBackend) {
  auto image = std::make_shared<SpriteImage>(
      std::make_shared<Bitmap>(Bitmap::Create(200, 100, Pixel{1, 2, 3, 255})), "sheet");
  // The rectangle is in image pixels: 100 x 50 at 50 pixels a unit is 2 x 1 units, and its corners
  // (50, 25) and (150, 75) over 200 x 100 give the uv range 0.25 to 0.75.
  Sprite part(image, PixelRect{50, 25, 100, 50}, 50, {0, 1});
  EXPECT_EQ(part.size(), (Vector2{2, 1}));
  EXPECT_EQ(part.uvMin(), (Vector2{0.25f, 0.25f}));
  EXPECT_EQ(part.uvMax(), (Vector2{0.75f, 0.75f}));
  EXPECT_EQ(part.name(), "sheet");

  HeadlessRenderBackend first{540, 960};
  const TextureId a = image->TextureFor(first);
  EXPECT_EQ(image->TextureFor(first), a);
  EXPECT_EQ(first.liveTextures(), 1);
  {
    // A new backend gets a texture of its own; the old one lets its texture go.
    HeadlessRenderBackend second{540, 960};
    EXPECT_TRUE(image->TextureFor(second));
    EXPECT_EQ(first.liveTextures(), 0);
    EXPECT_EQ(second.liveTextures(), 1);
  }
  // The second backend died with the texture: the image neither touches it nor keeps the id.
  EXPECT_TRUE(image->TextureFor(first));
  EXPECT_EQ(first.liveTextures(), 1);
}

TEST(SpriteTest, APictureDrawnByCodeIsDrawnOnlyWhenItsPixelsAreWanted) {
  // Counts how often the picture is drawn. The size is given apart from the drawing function, so a
  // layout can use the sprite before anything is drawn.
  int bakes = 0;
  const auto sprite = Sprite::Create(
      PixelSize{40, 20},
      [&bakes] {
        ++bakes;
        return Bitmap::Create(40, 20, Pixel{9, 8, 7, 255});
      },
      20, {0.5f, 0.5f}, "badge");
  SpriteImage& image = sprite->image();
  EXPECT_EQ(sprite->size(), (Vector2{2, 1})) << "sized before it is drawn";
  EXPECT_EQ(sprite->uvMax(), (Vector2{1, 1}));

  // A backend that draws nowhere gets a texture without the pixels.
  HeadlessRenderBackend nowhere{540, 960};
  EXPECT_TRUE(image.TextureFor(nowhere));
  EXPECT_FALSE(image.baked());
  EXPECT_EQ(bakes, 0);

  // One that draws pixels has them drawn, once, at the size told before.
  test::RecordingBackend pixels;
  EXPECT_TRUE(image.TextureFor(pixels));
  EXPECT_EQ(bakes, 1);
  EXPECT_EQ(pixels.widths.begin()->second, 40);
  EXPECT_EQ(image.bitmap().At(39, 19), (Pixel{9, 8, 7, 255}));
  EXPECT_EQ(bakes, 1);
  EXPECT_EQ(sprite->size(), (Vector2{2, 1}));
}

TEST(SpriteTest, APictureDrawnAtAnotherSizeThanToldIsAnError) {
  test::LogCapture log(LogLevel::Error);
  SpriteImage image(
      PixelSize{16, 16}, [] { return Bitmap::Create(16, 12); }, "goal.star");
  // The first bitmap() call draws the picture, and only then can its 12 rows be compared with the
  // 16 told. The mismatch is logged as one error and the told size is kept.
  image.bitmap();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "sprite goal.star: drawn 16 x 12 pixels, sized 16 x 16");
  EXPECT_EQ(image.height(), 16) << "the size told stays, for the layout made with it";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The still start, counted on the headless backend (which keeps frame starts without pixels).
class StillStartTest : public test::EngineTest {
 protected:
  StillStartTest() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag(Camera::kMainCameraTag);
    object->transform().SetPosition({0, 0, -10});
    camera = object->AddComponent<Camera>();
  }

  // Each width is a texture of its own: one draw call a sprite.
  SpriteRenderer* Add(int width, bool still, int order = 0, Vector3 at = {}) {
    GameObject* object = GameObject::Create("sprite " + std::to_string(width));
    object->transform().SetPosition(at);
    auto* r = object->AddComponent<SpriteRenderer>(render_test::PlainSprite(width));
    r->still = still;
    r->sortingOrder = order;
    return r;
  }

  HeadlessRenderBackend backend{540, 960};
  RenderSystem render{driver.runtime(), &backend};
  Camera* camera = nullptr;
};

TEST_F(StillStartTest, IsDrawnOnceAndAgainOnlyWhenWhatItShowsChanges) {
  std::vector<SpriteRenderer*> still = {Add(11, true, -5), Add(12, true, 0, {1, 0, 0}),
                                        Add(13, true, 0, {-1, 2, 0})};
  SpriteRenderer* awake = Add(14, false, 1);
  // A frame that draws the start sets stillStartDrawn and makes all the draw calls; the next takes
  // the start as it was kept and draws only what is not still. Here that is 4 calls, then 1.
  driver.RunFrame();
  EXPECT_TRUE(render.lastFrame().stillStartDrawn);
  EXPECT_EQ(render.lastFrame().drawCalls, 4);
  driver.RunFrame();
  EXPECT_FALSE(render.lastFrame().stillStartDrawn);
  EXPECT_EQ(render.lastFrame().fromStillStart, 3);
  EXPECT_EQ(render.lastFrame().renderers, 4);
  EXPECT_EQ(render.lastFrame().drawCalls, 1) << "only the sprite that is not still";

  const std::shared_ptr<Sprite> other = render_test::PlainSprite(15);
  struct Change {
    const char* what;
    std::function<void()> make;
    bool drawnAgain;
  };
  // The changes build on each other, since the scene is not reset between them: the entry that
  // shows a sprite again needs the one that hid it, so their order matters. The last entry puts
  // 18, at order -1, under still sprite 17 at the same place; 17 must then be drawn after 18 and
  // can no longer be part of the start.
  const Change changes[] = {
      {"the sprite that is not still moves",
       [&] {
         // It sorts above the still sprites, at order 1, so moving it leaves the start as it is.
         awake->transform().SetPosition({0, 1, 0});
       },
       false},
      {"a sprite that is not still comes over them", [&] { Add(16, false, 2); }, false},
      {"a still sprite moves",
       [&] {
         still[1]->transform().SetPosition({1.5f, 0, 0});
       },
       true},
      {"a still sprite turns",
       [&] {
         still[2]->transform().SetEulerAngles({0, 0, 90});
       },
       true},
      {"a still sprite grows",
       [&] {
         still[2]->transform().SetLocalScale({2, 2, 1});
       },
       true},
      {"a still sprite's colour", [&] { still[0]->color = Color(1, 0, 0, 1); }, true},
      {"a still sprite's picture", [&] { still[0]->sprite = other; }, true},
      {"a still sprite's shadow", [&] { still[1]->shadow = other; }, true},
      {"a still sprite is flipped", [&] { still[1]->flipX = true; }, true},
      {"a still sprite is hidden", [&] { still[2]->SetEnabled(false); }, true},
      {"a still sprite shows again", [&] { still[2]->SetEnabled(true); }, true},
      {"a still sprite comes among them", [&] { still.push_back(Add(17, true)); }, true},
      {"a still sprite stops being still", [&] { still[1]->still = false; }, true},
      {"a still sprite is still again", [&] { still[1]->still = true; }, true},
      {"the camera moves",
       [&] {
         camera->transform().SetPosition({0.5f, 0, -10});
       },
       true},
      {"the background", [&] { camera->backgroundColor = Color(0, 1, 0, 1); }, true},
      {"asked to", [&] { render.RedrawStill(); }, true},
      {"a sprite that is not still comes among them", [&] { Add(18, false, -1); }, true},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    driver.RunFrame();
    EXPECT_EQ(render.lastFrame().stillStartDrawn, change.drawnAgain);
    driver.RunFrame();
    EXPECT_FALSE(render.lastFrame().stillStartDrawn) << "then kept again";
  }
}

TEST_F(StillStartTest, GoesOnPastWhatIsNotStillWhereTheyDoNotMeetAndEndsAtALine) {
  // In order: still, not still, still far from it, still on it.
  Add(11, true, 0, {-2, 0, 0});
  // A still sprite can be drawn ahead of an earlier one that is not still as long as the two do
  // not overlap, since the picture is then the same. 13 is far from 12 and joins the start; 14
  // lies on 12 and must be drawn after it. That leaves 11 and 13 in the start, and 12 and 14 as
  // the two draw calls.
  SpriteRenderer* moving = Add(12, false, 0, {0, 3, 0});
  Add(13, true, 0, {2, -3, 0});
  Add(14, true, 0, {0, 3, 0});
  driver.RunFrame();
  driver.RunFrame();
  EXPECT_EQ(render.lastFrame().fromStillStart, 2);
  EXPECT_EQ(render.lastFrame().drawCalls, 2);

  moving->transform().SetPosition({2, -3, 0});  // now on the second
  driver.RunFrame();
  // 12 has left 14 and now lies on 13, so the two swap: 14 joins the start and 13 leaves it. The
  // start is drawn again though no still sprite changed.
  EXPECT_TRUE(render.lastFrame().stillStartDrawn);
  driver.RunFrame();
  EXPECT_EQ(render.lastFrame().fromStillStart, 2) << "the first and the last";

  // A line may draw past its bounds: the start ends at it.
  GameObject::Create("line")->AddComponent<LineRenderer>()->SetPositions({{-3, 0, 0}, {3, 0, 0}});
  // Still and clear of the line, 15 would fit the start by the overlap rule, but it comes after
  // the line in order.
  Add(15, true, 0, {-2, -4, 0});
  driver.RunFrame();
  driver.RunFrame();
  EXPECT_EQ(render.lastFrame().fromStillStart, 2) << "not the one after the line";
  EXPECT_EQ(render.lastFrame().renderers, 6);
}

TEST_F(RenderSystemTest, StillRenderersAreDrawnEveryFrameByABackendThatKeepsNothing) {
  Add(11)->still = true;
  Add(12, "Default", 1)->still = true;
  // Two frames, because a start wrongly taken as kept in the first would show as missing calls in
  // the second.
  for (int frame = 0; frame < 2; ++frame) {
    driver.RunFrame();
    EXPECT_EQ(backend.DrawnWidths(), (std::vector<int>{11, 12}));
    EXPECT_EQ(render.lastFrame().fromStillStart, 0);
  }
}

}  // namespace
}  // namespace engine
