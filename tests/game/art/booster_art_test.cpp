/*
 * Tests the booster pictures by sampling their pixels. One test runs the list from Pictures
 * through common rules on size, margin, soft edges and colour, and feeds each picture bad sizes.
 * The others use At to look up points in the pictures' own units, and the colour predicates to
 * confirm that a feature sits where the boosters' movement expects it. Alpha is compared apart
 * from colour where two pictures must share one outline.
 */
#include "game/art/booster_art.h"

#include "engine/render/draw_kit.h"
#include "game/art/piece_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game::art {
namespace {

using engine::Bitmap;
using engine::Pixel;
using engine::Vector2;

/// The pixel at `p` in the pictures' own units: origin at the centre, x right, y down, 1 unit =
/// the side less its margins.
Pixel At(const Bitmap& b, Vector2 p) {
  // The width sets the scale for both axes, so only square pictures are sampled through here. The
  // centre of a 128 pixel picture is pixel (64, 64), and a point must fall within the bitmap.
  const float scale = b.width - 2 * engine::draw::kMarginPixels;
  return b.At(static_cast<int>(std::floor(b.width * 0.5f + p.x * scale)),
              static_cast<int>(std::floor(b.height * 0.5f + p.y * scale)));
}

// Red and blue count only at full opacity, so a soft edge pixel is neither. Yellow is accepted
// from just over half opacity. A pixel of (200, 100, 90) passes as red, since it leads green by
// 100 and blue by 110.
bool Reddish(Pixel p) { return p.a == 255 && p.r > p.g + 80 && p.r > p.b + 80; }
bool Bluish(Pixel p) { return p.a == 255 && p.b > p.r + 80; }
bool Yellowish(Pixel p) { return p.a > 128 && p.r > 200 && p.g > 160 && p.b < 140; }

struct Picture {
  std::string name;
  std::function<Bitmap(int)> make;
  bool tintable;
  int width = 1;  // the bitmap is (width * size) x size
};

std::vector<Picture> Pictures() {
  std::vector<Picture> list = {
      {"HammerMarker", [](int s) { return HammerMarker(s); }, false},
      {"HammerStrike", [](int s) { return HammerStrike(s); }, false},
      {"BombBall", [](int s) { return BombBall(s); }, false},
      {"Plane", [](int s) { return Plane(s); }, false},
      {"SmokePuff", [](int s) { return SmokePuff(s); }, true},
      {"SmokeTrail", [](int s) { return SmokeTrail(4 * s, s); }, true, 4},
      {"BoosterFrame active", [](int s) { return BoosterFrame(s, true); }, false},
      {"BoosterFrame passive", [](int s) { return BoosterFrame(s, false); }, false},
      {"CountBadge", [](int s) { return CountBadge(s); }, false},
      {"PlusBadge", [](int s) { return PlusBadge(s); }, false},
  };
  // The hole ratios run 0.6, 0.68, 0.76 and 0.84. The layer is captured by value, since the
  // function outlives the loop.
  for (int layer = 0; layer < 4; ++layer) {
    list.push_back({"RainbowLayer " + std::to_string(layer),
                    [layer](int s) { return RainbowLayer(s, 0.6f + 0.08f * layer, layer); },
                    false});
  }
  return list;
}

TEST(BoosterArtTest, EveryPictureFillsItsBitmapInsideTheMarginInItsOwnColoursOrGrey) {
  for (const Picture& c : Pictures()) {
    for (int size : {16, 64, 256}) {
      const std::string where = c.name + " at " + std::to_string(size);
      const Bitmap b = c.make(size);
      ASSERT_EQ(b.width, c.width * size) << where;
      ASSERT_EQ(b.height, size) << where;
      int drawn = 0, coloured = 0, edge = 0, partial = 0;
      for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
          const Pixel p = b.At(x, y);
          if (p.a == 0) continue;
          ++drawn;
          // Each condition adds 0 or 1, so one pass over the pixels gathers the four counts.
          coloured += !(p.r == p.g && p.g == p.b);
          partial += p.a < 255;
          edge += x == 0 || y == 0 || x == b.width - 1 || y == b.height - 1;
        }
      }
      EXPECT_GT(drawn, b.width * b.height / 10) << where;
      EXPECT_EQ(edge, 0) << where << ": the outer pixels are the margin";
      EXPECT_GT(partial, 0) << where << ": edges are anti-aliased";
      if (c.tintable) {
        EXPECT_EQ(coloured, 0) << where << " is tinted, so it must be grey";
      } else {
        EXPECT_GT(coloured, drawn / 2) << where << " is drawn in its own colours";
      }
    }
    // The trail multiplies the bad size by 4 for its width, and must still come back empty.
    for (int bad : {0, -3, engine::draw::kMaxSide + 1}) {
      EXPECT_TRUE(c.make(bad).Empty()) << c.name << " at " << bad;
    }
  }
}

TEST(BoosterArtTest, ColourBallRingsAreLayerRingsColouredRoundTheRainbow) {
  const int size = 128;
  // The lowest and highest hole ratios among those listed in Pictures.
  for (float ratio : {0.6f, 0.84f}) {
    const Bitmap ring = RainbowLayer(size, ratio, 0);
    const Bitmap layer = LayerRing(size, ratio, SpriteShape::Circle);
    int otherAlpha = 0;
    for (std::size_t i = 3; i < ring.rgba.size(); i += 4)
      otherAlpha += ring.rgba[i] != layer.rgba[i];
    EXPECT_EQ(otherAlpha, 0) << "the colour ball's rings keep the size of the layer rings";
  }
  // Round the ring the colour turns: red, green and blue each lead somewhere on the band.
  const Bitmap ring = RainbowLayer(size, 0.6f, 0);
  int redLed = 0, greenLed = 0, blueLed = 0;
  for (int i = 0; i < 36; ++i) {
    const float a = i * 10 * engine::kDeg2Rad;
    // The ring's outer edge is at 0.5 and a hole of 0.6 puts its inner edge at 0.3, so 0.4 is the
    // middle of the band.
    const Pixel p = At(ring, Vector2(std::cos(a), std::sin(a)) * 0.4f);
    ASSERT_EQ(p.a, 255) << "mid-band at " << i * 10 << " degrees";
    // A colour leads only by a clear gap over the other two, so yellow, cyan and the like count
    // for none of them. One sample out of the 36 is enough for each.
    redLed += p.r > p.g + 40 && p.r > p.b + 40;
    greenLed += p.g > p.r + 40 && p.g > p.b + 20;
    blueLed += p.b > p.r + 40 && p.b > p.g + 20;
  }
  EXPECT_GT(redLed, 0);
  EXPECT_GT(greenLed, 0);
  EXPECT_GT(blueLed, 0);
  // The next ring in starts further round, so the two do not line up.
  const Bitmap next = RainbowLayer(size, 0.6f, 1);
  // Both rings have the same hole, so a different colour at the same point can come only from the
  // layer number.
  EXPECT_NE(At(next, {0.4f, 0}), At(ring, {0.4f, 0}));
}

TEST(BoosterArtTest, PicturesFaceTheWayTheBoostersMoveThem) {
  const int size = 128;
  // The plane flies along +x: symmetric about its course, canopy ahead of the middle.
  const Bitmap plane = Plane(size);
  int asymmetric = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Compares each row with its mirror about the horizontal centre line. A difference of 1 is
      // allowed for rounding.
      asymmetric += std::abs(plane.At(x, y).a - plane.At(x, size - 1 - y).a) > 1;
    }
  }
  EXPECT_EQ(asymmetric, 0);
  EXPECT_TRUE(Bluish(At(plane, {0.12f, 0}))) << "canopy";
  // The mirrored point behind the middle must not be blue, or a plane facing backwards would pass
  // as well.
  EXPECT_FALSE(Bluish(At(plane, {-0.12f, 0})));
  EXPECT_TRUE(Reddish(At(plane, {0, 0.3f}))) << "wing";

  // The hammer's head is at the top left, its grip at the bottom right.
  const Bitmap hammer = HammerStrike(size);
  EXPECT_TRUE(Reddish(At(hammer, {-0.15f, -0.15f})));
  EXPECT_FALSE(Reddish(At(hammer, {0.2f, 0.2f})));
  // Reddish is also false for a clear pixel, so the alpha check is what proves there is a grip at
  // this spot.
  EXPECT_GT(At(hammer, {0.2f, 0.2f}).a, 200);

  // The bomb's spark burns at its top right.
  const Bitmap bomb = BombBall(size);
  EXPECT_TRUE(Yellowish(At(bomb, {0.4f, -0.35f})));

  // A trail's head is on the right.
  const Bitmap trail = SmokeTrail(4 * size, size);
  long left = 0, right = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Sums the alpha of the first and the last quarter of the trail, taking columns inwards from
      // each end.
      left += trail.At(x, y).a;
      right += trail.At(4 * size - 1 - x, y).a;
    }
  }
  EXPECT_GT(right, 3 * left);
}

TEST(BoosterArtTest, ALockedFrameHasTheUnlockedOutlineInDimmerColours) {
  const int size = 96;
  const Bitmap active = BoosterFrame(size, true), passive = BoosterFrame(size, false);
  int otherAlpha = 0;
  for (std::size_t i = 3; i < active.rgba.size(); i += 4) {
    otherAlpha += active.rgba[i] != passive.rgba[i];
  }
  EXPECT_EQ(otherAlpha, 0);
  // Weighs the channels by how bright they look, so the two frames can be compared even when their
  // hues differ.
  const auto luma = [](Pixel p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; };
  const Pixel on = active.At(size / 2, size / 2), off = passive.At(size / 2, size / 2);
  EXPECT_GT(luma(on), luma(off) + 30);
  // Row 93 of 96 is close enough to the bottom to land on the bevel instead of the face.
  const Pixel bevel = active.At(size / 2, size - 3);
  EXPECT_GT(bevel.b, bevel.r + 60) << "the unlocked frame stands on a violet bevel";
}

}  // namespace
}  // namespace game::art
