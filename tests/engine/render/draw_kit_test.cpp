/*
 * Checks the drawing helpers against values worked out by hand. Shape functions return a signed
 * distance from a point, which Union and Subtract combine and which FillShape samples to make a
 * white picture with soft edges. Paint and BitmapMemo are tested apart from these, for layering
 * and for reuse of pictures.
 */
#include "engine/render/draw_kit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::draw {
namespace {

TEST(DrawKitTest, DistancesAreNegativeInsideAndMeasureToTheEdge) {
  // An L: the notch at the top right is outside although it lies within the bounding box.
  const std::initializer_list<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  struct Case {
    const char* name;
    float distance, expected;
  };
  const Case cases[] = {
      {"inside the L's foot", Polygon({1.5f, 0.5f}, ell), -0.5f},
      {"in the L's notch", Polygon({1.5f, 1.5f}, ell), 0.5f},
      {"beyond the L's corner", Polygon({3, 0}, ell), 1},
      {"circle centre", Circle({0, 0}, 2), -2},
      {"rounded box corner", Box({1, 1}, {1, 1}, 0.5f), std::sqrt(0.5f) - 0.5f},
      {"capsule cap", Segment({0, -1}, {0, 0}, {3, 0}, 0.25f), 0.75f},
      {"annulus band", Annulus({0, 1.2f}, 1, 0.1f), 0.1f},
      {"arc outside its span", Arc({-1, 0}, 1, 0, kPi / 2, 0.1f), std::sqrt(2.0f) - 0.1f},
      {"union", Union(Circle({0, 0}, 1), Circle({0, 0}, 2)), -2},
      {"subtraction", Subtract(Circle({0, 0}, 2), Circle({0, 0}, 1)), 1},
  };
  // For the rounded box, the corner's arc is centred at (0.5, 0.5), so the point is sqrt(0.5) from
  // it, less the radius 0.5. For the subtraction, the centre is 1 deep in the removed circle and
  // so 1 outside the result.
  for (const Case& c : cases) EXPECT_NEAR(c.distance, c.expected, 1e-5f) << c.name;
}

TEST(DrawKitTest, FilledShapesAreWhiteAndSoftOnlyAtTheirEdge) {
  const Bitmap disc = FillShape(64, [](Vector2 p) { return Circle(p, 0.5f); });
  ASSERT_EQ(disc.width, 64);
  EXPECT_EQ(disc.At(32, 32), (Pixel{255, 255, 255, 255}));
  EXPECT_EQ(disc.At(0, 0).a, 0);
  EXPECT_EQ(disc.At(0, 32).a, 0) << "the margin stays clear";
  int partial = 0;
  // Starts at the first alpha byte and steps over whole pixels.
  for (std::size_t i = 3; i < disc.rgba.size(); i += 4)
    partial += disc.rgba[i] > 0 && disc.rgba[i] < 255;
  // The rim of a disc at most 64 pixels wide is about 200 pixels round. A hard edge would give no
  // partial pixels, and a wide blur far more than 400.
  EXPECT_GT(partial, 100);
  EXPECT_LT(partial, 400);
  for (int bad : {0, -1, kMaxSide + 1}) {
    EXPECT_TRUE(FillShape(bad, [](Vector2 p) { return Circle(p, 0.5f); }).Empty()) << bad;
  }
}

TEST(DrawKitTest, PaintStacksLayersAndMemoDrawsEachPictureOnce) {
  Paint paint = Paint::Grey(0, 1);
  // Half alpha at half coverage adds a quarter of white to black: 255 * 0.25 is about 64.
  paint.Over(Color(1, 1, 1, 0.5f), 0.5f);
  const Pixel p = paint.ToPixel();
  EXPECT_EQ(p.a, 255);
  EXPECT_NEAR(p.r, 64, 1);
  EXPECT_EQ(Paint{}.ToPixel().a, 0);

  BitmapMemo<int> memo;
  int draws = 0;
  const auto draw = [&] {
    ++draws;
    return Bitmap::Create(4, 4);
  };
  memo.Get(draw, 4);
  memo.Get(draw, 4);
  EXPECT_EQ(draws, 1);
  // The second argument is the key: a repeated 4 reuses the picture, a new 5 draws again.
  memo.Get(draw, 5);
  EXPECT_EQ(draws, 2);
}

}  // namespace
}  // namespace engine::draw
