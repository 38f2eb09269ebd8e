/*
 * Checks that a sparkle is a white, four-way star whose shape lies in its alpha alone, and that
 * sizes of zero or less give an empty bitmap.
 */
#include "game/art/sparkle.h"

#include <gtest/gtest.h>

namespace game::art {
namespace {

TEST(SparkleTest, WhiteForTintingSolidAtTheCentreClearInTheCorners) {
  for (int size : {16, 64, 201}) {
    SCOPED_TRACE(size);
    const engine::Bitmap sparkle = Sparkle(size);
    ASSERT_EQ(sparkle.width, size);
    ASSERT_EQ(sparkle.height, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const engine::Pixel p = sparkle.At(x, y);
        // Clear pixels must be white too, since smooth scaling could otherwise mix their colour
        // into the visible edge.
        ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << x << ", " << y;
      }
    }
    EXPECT_EQ(sparkle.At(size / 2, size / 2).a, 255);
    EXPECT_EQ(sparkle.At(0, 0).a, 0);
    EXPECT_EQ(sparkle.At(size - 1, size - 1).a, 0);
    // The points reach out along the axes, further than along the diagonals.
    EXPECT_GT(sparkle.At(size / 2, size / 8).a, sparkle.At(size / 2 - 3 * size / 8, size / 8).a);
  }
  EXPECT_TRUE(Sparkle(0).Empty());
  EXPECT_TRUE(Sparkle(-3).Empty());
}

}  // namespace
}  // namespace game::art
