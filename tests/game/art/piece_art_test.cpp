/*
 * Checks the finished look of the pieces' parts: a rim darker than the body, an outline that
 * matches the plain ring, filled cores and a shadow that spreads past its part. Parts supplies the
 * pictures for the rim test, which walks in from the left edge of each and compares brightness.
 * The second test follows one square ring from its alpha to its shadow.
 */
#include "game/art/piece_art.h"

#include "game/art/shape_art.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::art {
namespace {

using game::art::SpriteShape;

float Luma(engine::Pixel p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; }

struct Part {
  std::string name;
  engine::Bitmap look;
};

std::vector<Part> Parts(int size) {
  return {{"circle ring", LayerRing(size, 0.6f, SpriteShape::Circle)},
          {"square ring", LayerRing(size, 0.6f, SpriteShape::Square)},
          {"triangle ring", LayerRing(size, 0.6f, SpriteShape::Triangle)},
          {"circle core", CoreShape(size, SpriteShape::Circle)},
          {"square core", CoreShape(size, SpriteShape::Square)},
          {"egg", Egg(size)},
          {"candy", Candy(size)}};
}

// Along the row through the middle, from the left: the first fully covered pixel lies in the
// rim, a few pixels further in lies the part's own colour.
TEST(PieceArtTest, EveryPartHasADarkerRimJustInsideItsEdge) {
  constexpr int kSize = 128;
  for (const Part& part : Parts(kSize)) {
    ASSERT_EQ(part.look.width, kSize) << part.name;
    // An upright triangle widens downwards, so it is sampled lower, on row 85 rather than 64.
    const int y = part.name == "triangle ring" ? kSize * 2 / 3 : kSize / 2;
    int edge = 0;
    while (edge < kSize && part.look.At(edge, y).a < 255) ++edge;
    // If no pixel is opaque, `edge` ends at 128 and this stops the test before the reads below
    // leave the bitmap.
    ASSERT_LT(edge + 8, kSize) << part.name;
    // The rim must be at least a fifth darker: a body of brightness 200 needs a rim below 160.
    EXPECT_LT(Luma(part.look.At(edge, y)), 0.8f * Luma(part.look.At(edge + 8, y))) << part.name;
  }
}

TEST(PieceArtTest, RingsKeepTheirOutlineCoresAreFilledAndShadowsReachPastThem) {
  constexpr int kSize = 96;
  const engine::Bitmap plain = Ring(kSize, 0.6f, SpriteShape::Square);
  const engine::Bitmap ring = LayerRing(kSize, 0.6f, SpriteShape::Square);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) ASSERT_EQ(ring.At(x, y).a, plain.At(x, y).a) << x << "," << y;
  }
  EXPECT_EQ(ring.At(kSize / 2, kSize / 2).a, 0) << "a ring's hole";
  EXPECT_EQ(CoreShape(kSize, SpriteShape::Square).At(kSize / 2, kSize / 2).a, 255) << "a core";

  const engine::Bitmap shadow = PartShadow(ring, kSize);
  const int pad = ShadowPad(kSize);
  ASSERT_EQ(shadow.width, kSize + 2 * pad);
  // The ring's own picture starts at column `pad`, so half of that lies wholly in the added
  // border.
  EXPECT_GT(shadow.At(pad / 2, shadow.height / 2).a, 0) << "softened past the ring's edge";
  EXPECT_EQ(shadow.At(0, 0).a, 0);
}

}  // namespace
}  // namespace game::art
