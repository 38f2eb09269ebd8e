#include "engine/render/bitmap_filters.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A white square frame `side` pixels wide: opaque but for a clear `margin` around it and a
// clear `hole` pixels wide in the middle.
Bitmap Frame(int side = 24, int margin = 2, int hole = 8) {
  Bitmap frame = Bitmap::Create(side, side);
  const int h0 = (side - hole) / 2, h1 = h0 + hole;
  for (int y = margin; y < side - margin; ++y) {
    for (int x = margin; x < side - margin; ++x) {
      const bool inHole = x >= h0 && x < h1 && y >= h0 && y < h1;
      if (!inHole) frame.Set(x, y, {255, 255, 255, 255});
    }
  }
  return frame;
}

TEST(BitmapFiltersTest, AnOutlineInksTheRimInsideEveryEdgeAndKeepsTheShape) {
  const Bitmap frame = Frame();
  const Bitmap outlined = Outlined(frame, 2, Color(0, 0, 0.5f));
  struct Case {
    const char* where;
    int x, y;
    bool inked;
  } cases[] = {
      {"at the outer edge", 2, 12, true},     {"a pixel in from it", 3, 12, true},
      {"deeper in the band", 5, 12, false},   {"at the hole's edge", 7, 12, true},
      {"a pixel from the hole", 6, 12, true}, {"in the corner of the band", 2, 2, true},
  };
  for (const Case& c : cases) {
    const Pixel p = outlined.At(c.x, c.y);
    if (c.inked) {
      EXPECT_EQ(p, (Pixel{0, 0, 128, 255})) << c.where;
    } else {
      EXPECT_EQ(p, (Pixel{255, 255, 255, 255})) << c.where;
    }
  }
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) EXPECT_EQ(outlined.At(x, y).a, frame.At(x, y).a) << x << "," << y;
  }
  // Half an ink covers half.
  EXPECT_EQ(Outlined(frame, 2, Color(0, 0, 0, 0.5f)).At(2, 12), (Pixel{128, 128, 128, 255}));
}

TEST(BitmapFiltersTest, ASoftShadowIsTheShapeBlurredInItsColourWithRoomAround) {
  // A band 12 pixels wide from 4 to 16, and a hole from 16 to 24.
  const Bitmap frame = Frame(40, 4, 8);
  const Bitmap shadow = SoftShadow(frame, 4, 3, Color(0.1f, 0.2f, 0.3f, 0.5f));
  ASSERT_EQ(shadow.width, 48);
  ASSERT_EQ(shadow.height, 48);
  float artAlpha = 0, shadowAlpha = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      artAlpha += frame.At(x - 4, y - 4).a / 255.0f;
      const Pixel p = shadow.At(x, y);
      shadowAlpha += p.a / 255.0f;
      if (p.a > 0) {
        EXPECT_EQ((Pixel{p.r, p.g, p.b, 0}), (Pixel{26, 51, 77, 0}));
      }
    }
  }
  // Blurring moves the shadow's alpha around without losing any of it.
  EXPECT_NEAR(shadowAlpha, artAlpha * 0.5f, artAlpha * 0.01f);
  // Shadow pixels are art pixels moved by the pad.
  const auto at = [&](int x, int y) { return shadow.At(x + 4, y + 4).a; };
  EXPECT_NEAR(at(10, 20), 128, 1) << "deep under the band: the full colour";
  EXPECT_GT(at(2, 20), 0) << "past the shape's edge: softened";
  EXPECT_LT(at(4, 20), 128) << "at the edge: softened";
  EXPECT_EQ(at(0, 20), 0) << "beyond the blur";
  EXPECT_GT(at(16, 20), 0) << "the hole's edge is softened too";
  EXPECT_EQ(at(20, 20), 0) << "the middle of the hole";
  EXPECT_TRUE(SoftShadow(Bitmap{}, 4, 3, Color::White()).Empty());
}

}  // namespace
}  // namespace engine
