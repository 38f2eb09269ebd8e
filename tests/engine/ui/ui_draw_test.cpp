/*
 * Checks what images and labels send to the render backend. Each test sets up a component, draws
 * the interface into a recording backend and inspects the resulting calls, vertices, bounds or
 * area, in target pixels with rows counting downwards. The image tests cover fills, sliced
 * borders, group fading, batching and sizing. The text tests count created pictures to tell a
 * cached label from one rendered again, and check wrapping and fitting.
 */
#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/plain_shapes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <new>

namespace engine {
namespace {

// A 200 x 100 image in the middle of the canvas: screen x 220..320, y 455..505 (target rows
// 455..505 too, the screen being 960 high).
class ImageDrawTest : public ui_test::UiTest {
 protected:
  // Member initialisers run after the base fixture is built, so the canvas this image hangs on
  // already exists.
  Image* image = MakeImage({0, 0}, {200, 100});
  ui_test::RecordingBackend backend;
};

TEST_F(ImageDrawTest, LinearFillsCutFromTheirOrigin) {
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    std::array<float, 4> bounds;  // target pixels: left, top, right, bottom
  };
  // The image is 100 x 50 pixels. A quarter from the right keeps 25 columns, 295 to 320; a fifth
  // from the bottom keeps 10 rows, and as rows count downwards those are the last ones, 495 to
  // 505.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::OriginHorizontal::Left, 0.5f, {220, 455, 270, 505}},
      {Image::FillMethod::Horizontal, Image::OriginHorizontal::Right, 0.25f, {295, 455, 320, 505}},
      {Image::FillMethod::Vertical, Image::OriginVertical::Bottom, 0.2f, {220, 495, 320, 505}},
      {Image::FillMethod::Vertical, Image::OriginVertical::Top, 0.6f, {220, 455, 320, 485}},
  };
  image->type = Image::Type::Filled;
  for (const Case& c : cases) {
    // The origin is a plain int read according to the fill method, so the two are set together.
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    DrawInto(backend);
    const auto b = backend.Bounds();
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(b[k], c.bounds[k], 1e-3f) << c.amount << " " << k;
  }
  // An empty fill must produce no draw call at all, not a quad of zero width.
  image->fillAmount = 0;
  DrawInto(backend);
  EXPECT_TRUE(backend.calls.empty());
}

TEST_F(ImageDrawTest, ARenderSystemMadeWhereAGoneOneLivedStillDrawsTheInterface) {
  // The same storage on purpose: a new system at the address of the one before.
  alignas(RenderSystem) std::byte storage[sizeof(RenderSystem)];
  for (int made = 0; made < 2; ++made) {
    // The second pass builds a distinct system at the same address, so anything that recognised a
    // render system by its address alone would take it for the first one.
    auto* render = new (storage) RenderSystem(driver.runtime(), &backend);
    driver.RunFrame();
    EXPECT_FALSE(backend.calls.empty()) << "render system " << made << " drew no image";
    // Placement new does not own the storage, so the destructor is called by hand before the next
    // pass builds there again.
    render->~RenderSystem();
  }
}

TEST_F(ImageDrawTest, RadialFillCoversItsShareOfASquare) {
  image->GetComponent<RectTransform>()->sizeDelta = {200, 200};  // 100 x 100 pixels
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Radial360;
  for (int origin = 0; origin < 4; ++origin) {
    for (bool clockwise : {true, false}) {
      // Amounts go in eighths because in a square the swept area equals the share of the turn at
      // every 45 degrees. In between it does not: 30 degrees is a twelfth of the turn but covers
      // about 722 of the 10000 square pixels, not 833.
      for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f}) {
        image->fillOrigin = origin;
        image->fillClockwise = clockwise;
        image->fillAmount = amount;
        DrawInto(backend);
        EXPECT_NEAR(backend.Area(), 10000 * amount, 1e-1f)
            << "origin " << origin << " clockwise " << clockwise << " amount " << amount;
      }
    }
  }
  // A quarter from the bottom, clockwise, is the lower-left quarter.
  image->fillOrigin = 0;
  // Clockwise from the bottom heads left. The square spans 220 to 320 across and rows 430 to 530,
  // so this quarter is 220 to 270 and 480 to 530.
  image->fillClockwise = true;
  image->fillAmount = 0.25f;
  DrawInto(backend);
  const auto b = backend.Bounds();
  EXPECT_NEAR(b[0], 220, 1e-3f);
  EXPECT_NEAR(b[1], 480, 1e-3f);
  EXPECT_NEAR(b[2], 270, 1e-3f);
  EXPECT_NEAR(b[3], 530, 1e-3f);
}

TEST_F(ImageDrawTest, SlicedCornersKeepTheirSize) {
  // A rounded square: corner radius 24 pixels; drawn much wider and taller than it is.
  image->sprite = Sprite::Create(std::make_shared<Bitmap>(test::PlainRoundedSquare(96, 24)));
  image->type = Image::Type::Sliced;
  image->GetComponent<RectTransform>()->sizeDelta = {600, 400};
  // No border is set on the image or passed to the sprite, so this one has to come from the
  // picture. Each edge must contain the whole 24 pixel curve, with some slack up to 40.
  const SpriteBorder border = image->effectiveBorder();
  for (float edge : {border.left, border.right, border.top}) {
    EXPECT_GE(edge, 24);
    EXPECT_LE(edge, 40);
  }
  EXPECT_GE(border.bottom, 24);
  EXPECT_LE(border.bottom, 40);

  DrawInto(backend);
  ASSERT_EQ(backend.calls.size(), 1u);  // nine quads in one call
  const auto v = backend.Corners();
  ASSERT_EQ(v.size(), 9u * 6u);
  // The lower-left corner quad: its sprite pixels at one canvas unit each, half a pixel each
  // on screen.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  // Relies on the lower-left corner being the first of the nine quads, six corners to a quad.
  for (int i = 0; i < 6; ++i) {
    minX = std::min(minX, v[i].position.x);
    maxX = std::max(maxX, v[i].position.x);
    minY = std::min(minY, v[i].position.y);
    maxY = std::max(maxY, v[i].position.y);
  }
  EXPECT_NEAR(maxX - minX, border.left * 0.5f, 1e-3f);
  EXPECT_NEAR(maxY - minY, border.bottom * 0.5f, 1e-3f);
  EXPECT_NEAR(backend.Area(), 300 * 200, 1e-1f);

  // A set border wins; edges too wide for the rectangle shrink together.
  image->border = {40, 10, 40, 10};
  // The side borders ask for 40 + 40 = 80 units in a width of 40, so both are halved to 20 units,
  // which is 10 pixels on screen.
  image->GetComponent<RectTransform>()->sizeDelta = {40, 400};
  DrawInto(backend);
  const auto w = backend.Corners();
  EXPECT_NEAR(w[5].position.x - w[0].position.x, 10, 1e-3f);
}

TEST_F(ImageDrawTest, GroupsFadeAndOneTextureBatches) {
  auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  image->color = Color(1, 0, 0, 0.8f);
  image->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* middle = MakeImage({0, 300}, {50, 50});
  MakeImage({0, -300}, {50, 50});
  DrawInto(backend);
  ASSERT_EQ(backend.calls.size(), 1u);  // three plain rectangles, one call
  EXPECT_EQ(backend.calls[0].vertices.size(), 12u);
  // Group alphas multiply down the tree and with the image's own colour: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_NEAR(backend.calls[0].vertices[0].color.a, 0.2f, 1e-5f);
  // Vertex 4 starts the second rectangle, which is only under the outer group, so it has 0.5.
  EXPECT_NEAR(backend.calls[0].vertices[4].color.a, 0.5f, 1e-5f);

  // A sprite between two plain rectangles breaks the batch; a hidden group draws nothing.
  middle->sprite = Sprite::Create(std::make_shared<Bitmap>(test::PlainDisc(32)));
  DrawInto(backend);
  // Siblings draw in order, so the two plain rectangles cannot be merged across the sprite between
  // them.
  EXPECT_EQ(backend.calls.size(), 3u);
  EXPECT_EQ(ui.lastDrawCalls(), 3);
  outer->alpha = 0;
  DrawInto(backend);
  EXPECT_TRUE(backend.calls.empty());
}

TEST_F(ImageDrawTest, NativeSizeAndPreservedAspect) {
  image->sprite = Sprite::Create(std::make_shared<Bitmap>(test::PlainDisc(64)), 50);
  image->SetNativeSize();  // 64 pixels at 50 per unit, the canvas counting 100 a unit
  EXPECT_EQ(image->GetComponent<RectTransform>()->sizeDelta, Vector2(128, 128));
  // This is 200 x 50 pixels; a square picture that keeps its aspect fits as 50 x 50, centred at x
  // 270.
  image->GetComponent<RectTransform>()->sizeDelta = {400, 100};
  image->preserveAspect = true;
  DrawInto(backend);
  const auto b = backend.Bounds();
  EXPECT_NEAR(b[2] - b[0], 50, 1e-3f);
  EXPECT_NEAR(b[3] - b[1], 50, 1e-3f);
  EXPECT_NEAR((b[0] + b[2]) / 2, 270, 1e-3f);
}

class TextDrawTest : public ui_test::UiTest {
 protected:
  Text* label = MakeLabel("Level 12");
  ui_test::RecordingBackend backend;

  Text* MakeLabel(const std::string& s) {
    RectTransform* rt = Element(canvas->gameObject(), {0, 0}, {600, 120}, "Label");
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = 60;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
  }
};

TEST_F(TextDrawTest, ThePictureIsMadeAgainOnlyWhenTheTextOrStyleChanges) {
  DrawInto(backend);
  DrawInto(backend);
  // The second draw reuses the first one's picture. The created count runs on across frames, while
  // the calls are those of the last frame.
  ASSERT_EQ(backend.created, 1);
  ASSERT_EQ(backend.calls.size(), 1u);
  // Drawn at 30 pixels (60 units at 0.5), centred, landing on whole pixels.
  const auto b = backend.Bounds();
  EXPECT_NEAR((b[0] + b[2]) / 2, 270, 1.0f);
  EXPECT_NEAR((b[1] + b[3]) / 2, 480, 1.0f);
  EXPECT_EQ(b[0], std::round(b[0]));
  EXPECT_EQ(b[1], std::round(b[1]));
  EXPECT_GT(b[3] - b[1], 30);
  EXPECT_LT(b[3] - b[1], 45);

  label->color = Color(0.2f, 0.4f, 1, 0.5f);  // a tint: no new picture
  DrawInto(backend);
  EXPECT_EQ(backend.created, 1);
  // The colour travels in the vertices, which is why changing it needs no new picture.
  EXPECT_EQ(backend.calls[0].vertices[0].color, label->color);

  label->text = "Level 13";
  DrawInto(backend);
  EXPECT_EQ(backend.created, 2);
  label->outline = {4, Color::Black()};
  DrawInto(backend);
  EXPECT_EQ(backend.created, 3);
  // A vertex tint would colour the outline as well, so with an outline the text colour is part of
  // the picture and changing it makes a new one, once for the two draws below.
  label->color = Color::White();  // baked with the outline
  DrawInto(backend);
  DrawInto(backend);
  EXPECT_EQ(backend.created, 4);
}

TEST_F(TextDrawTest, ALabelInTheDisplayFaceIsSetInIt) {
  Font::SetDisplayFace(
      {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", {"/usr/share/fonts/truetype/dejavu"}});
  label->bold = true;
  // Measured before the face changes, to show that the display face really gives other widths.
  const float body = label->preferredWidth();
  DrawInto(backend);
  label->face = FontFace::Display;
  EXPECT_NE(label->preferredWidth(), body);
  DrawInto(backend);
  EXPECT_EQ(backend.created, 2) << "a new face, a new picture";
  label->gameObject()->SetActive(false);
  auto* copy = GameObject::Instantiate(*label->gameObject())->GetComponent<Text>();
  EXPECT_EQ(copy->face, FontFace::Display);
  // The display face is shared by the whole process, so it is reset here to keep it out of later
  // tests.
  Font::SetDisplayFace({});
}

TEST_F(TextDrawTest, WrapsAndShrinksToFit) {
  label->text = "Watch a video to get three extra moves";
  // 400 units are 200 pixels on screen, the limit for the wrapped lines.
  label->GetComponent<RectTransform>()->sizeDelta = {400, 400};
  DrawInto(backend);
  const auto wrapped = backend.Bounds();
  EXPECT_LE(wrapped[2] - wrapped[0], 200);
  EXPECT_GT(wrapped[3] - wrapped[1], 60);  // several lines

  const float wide = label->preferredWidth();
  // The width on one line is more than twice the 400 units available, so without wrapping the text
  // fits only if best fit shrinks it.
  EXPECT_GT(wide, 800);
  label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  label->bestFit = true;
  label->bestFitMinSize = 10;
  DrawInto(backend);
  EXPECT_LT(label->fittedFontSize(), 60);
  EXPECT_GE(label->fittedFontSize(), 10);
  const auto fitted = backend.Bounds();
  EXPECT_LE(fitted[2] - fitted[0], 200 + 0.5f);
  // The lower bound catches a fit that shrinks the text much further than the width requires.
  EXPECT_GT(fitted[2] - fitted[0], 150);
}

}  // namespace
}  // namespace engine
