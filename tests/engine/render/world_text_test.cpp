/*
 * Checks text from glyph bitmap to placed label. The font tests read pixels and measured sizes
 * directly and need no engine, while the label tests run frames and look at the sprite, the
 * textures made and the world bounds. A label makes its sprite when asked for it and keeps it
 * until something that shapes the bitmap changes, so pointer equality tells whether it was baked
 * again.
 */
#include "engine/render/world_text.h"

#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/render_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

int OpaquePixels(const Bitmap& bitmap) {
  int count = 0;
  // Starts at the first alpha byte and steps a whole pixel; faint edge pixels, at 128 or below, do
  // not count.
  for (std::size_t i = 3; i < bitmap.rgba.size(); i += 4) count += bitmap.rgba[i] > 128;
  return count;
}

TEST(FontTest, RendersWhiteGlyphsTheSizeMeasureGives) {
  const std::shared_ptr<const Bitmap> text = Font::Render("Ringfall 123", 32);
  ASSERT_FALSE(text->Empty());
  EXPECT_EQ(Font::Measure("Ringfall 123", 32),
            (Vector2{static_cast<float>(text->width), static_cast<float>(text->height)}));
  EXPECT_GT(text->width, text->height * 3);
  EXPECT_GT(OpaquePixels(*text), 100);
  for (std::size_t i = 0; i < text->rgba.size(); i += 4) {
    // Partly covered edge pixels are passed over; only full ones must be pure white.
    if (text->rgba[i + 3] == 255) {
      ASSERT_EQ(text->rgba[i], 255) << "glyphs are white";
    }
  }
  // Compares the pointers, not the pixels: the same request must hand back the same bitmap.
  EXPECT_EQ(Font::Render("Ringfall 123", 32), text) << "cached";

  // Lines stack; bold is wider; an outline grows every side and is drawn in its colour.
  const Vector2 one = Font::Measure("Level", 32);
  EXPECT_GT(Font::Measure("Level\nLevel", 32).y, one.y * 1.8f);
  EXPECT_GT(Font::Measure("Level", 32, FontWeight::Bold).x, one.x);
  // An outline of 3 adds 3 pixels on each of two opposite sides, so 6 in width and 6 in height.
  EXPECT_EQ(Font::Measure("Level", 32, FontWeight::Regular, 3), (one + Vector2{6, 6}));
  const auto outlined = Font::Render("Level", 32, FontWeight::Bold, 3, Color(0, 0, 1, 1));
  bool blue = false;
  for (std::size_t i = 0; i < outlined->rgba.size(); i += 4) {
    blue |= outlined->rgba[i] == 0 && outlined->rgba[i + 2] == 255 && outlined->rgba[i + 3] == 255;
  }
  EXPECT_TRUE(blue);

  EXPECT_TRUE(Font::Render("", 32)->Empty());
  EXPECT_EQ(Font::Measure("", 32), (Vector2{}));
  EXPECT_TRUE(Font::Render("x", 0)->Empty());
  Font::ClearCache();
  EXPECT_FALSE(Font::Render("again", 20)->Empty());
}

TEST(FontTest, LinesAlignAsAsked) {
  // Scans column by column from the left within the given rows, so the first hit is the leftmost
  // solid pixel. With none it returns the width, which fails the left check.
  auto leftEdge = [](const Bitmap& b, int row0, int row1) {
    for (int x = 0; x < b.width; ++x) {
      for (int y = row0; y < row1; ++y) {
        if (b.At(x, y).a > 128) return x;
      }
    }
    return b.width;
  };
  const std::string text = "WWWWWW\nW";
  const auto left =
      Font::Render(text, 24, FontWeight::Regular, 0, Color::Black(), TextAlignment::Left);
  const auto right =
      Font::Render(text, 24, FontWeight::Regular, 0, Color::Black(), TextAlignment::Right);
  // The lower half holds the single W. Beside a line of six it starts near 0 when aligned left,
  // and about five sixths across when aligned right.
  const int half = left->height / 2;
  EXPECT_LT(leftEdge(*left, half, left->height), 5);
  EXPECT_GT(leftEdge(*right, half, right->height), right->width / 2);
}

using WorldTextTest = render_test::RenderTest;

TEST_F(WorldTextTest, BakesAgainOnlyWhenTheTextOrItsStyleChanges) {
  auto* text = GameObject::Create("label")->AddComponent<WorldText>("+3");
  text->fontSize = 40;
  const std::shared_ptr<Sprite> first = text->sprite();
  ASSERT_TRUE(first);
  driver.RunFrames(2);
  text->color = Color(1, 1, 0, 1);  // a tint, not a new bitmap
  text->transform().SetLocalScale({2, 2, 1});
  driver.RunFrame();
  EXPECT_EQ(text->sprite(), first);
  EXPECT_EQ(backend.widths.size(), 1u) << "one texture made";
  EXPECT_EQ(backend.calls[0].vertices[0].color, text->color);

  struct Change {
    const char* what;
    void (*apply)(WorldText&);
  } changes[] = {
      {"text", [](WorldText& t) { t.text = "+4"; }},
      {"size", [](WorldText& t) { t.fontSize = 41; }},
      {"weight", [](WorldText& t) { t.bold = true; }},
      {"outline", [](WorldText& t) { t.outline = 2; }},
      {"alignment", [](WorldText& t) { t.alignment = TextAlignment::Left; }},
  };
  // The changes pile up on one label. Holding the old sprite in `before` keeps it alive, so a new
  // one cannot turn up at the same address and pass for it.
  for (const Change& c : changes) {
    const std::shared_ptr<Sprite> before = text->sprite();
    c.apply(*text);
    EXPECT_NE(text->sprite(), before) << c.what;
  }
  text->text.clear();
  EXPECT_EQ(text->sprite(), nullptr);
}

TEST_F(WorldTextTest, SizedByCharacterSizeAndPlacedByAlignment) {
  GameObject* object = GameObject::Create("label");
  object->transform().SetPosition({1, 2, 0});
  auto* text = object->AddComponent<WorldText>("Score");
  text->fontSize = 50;
  text->characterSize = 0.02f;
  const Vector2 pixels = Font::Measure("Score", 50);
  // characterSize is world units per bitmap pixel: 100 pixels at 0.02 make 2 units.
  Bounds b = text->bounds();
  EXPECT_NEAR(b.size().x, pixels.x * 0.02f, 1e-4f);
  EXPECT_NEAR(b.size().y, pixels.y * 0.02f, 1e-4f);
  EXPECT_NEAR(b.center.x, 1, 1e-4f);
  EXPECT_NEAR(b.center.y, 2, 1e-4f);
  // Alignment picks which edge sits on the object's position: the left edge at x = 1 here, the
  // right edge below.
  text->alignment = TextAlignment::Left;
  EXPECT_NEAR(text->bounds().min().x, 1, 1e-4f);
  text->alignment = TextAlignment::Right;
  EXPECT_NEAR(text->bounds().max().x, 1, 1e-4f);
}

}  // namespace
}  // namespace engine
