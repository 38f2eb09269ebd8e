#include "game/art/obstacle_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game::art {
namespace {

struct Look {
  std::string name;
  engine::Bitmap bitmap;
  bool clear;  ///< seen through: the ice
};

// The bodies fill their box up to its edges, with anti-aliased rounded corners; the ice lets
// the glass behind it show, the stone and the crate do not.
TEST(ObstacleArtTest, BodiesFillTheirBoxWithSoftCornersAndOnlyIceIsSeenThrough) {
  const std::vector<Look> looks = {
      {"ice", IceBlock(92, 85), true}, {"rock", Rock(100, 84), false}, {"crate", Crate(74), false}};
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    const engine::Bitmap& b = look.bitmap;
    ASSERT_GT(b.width, 0);
    EXPECT_EQ(b.At(0, 0).a, 0) << "a rounded corner";
    // Within a twentieth of the box from its edges (the stone's lumps dent it a little).
    EXPECT_GT(b.At(b.width / 2, b.height / 20).a, 200) << "the top edge reaches the box";
    EXPECT_GT(b.At(b.width / 20, b.height / 2).a, 200) << "the side edge reaches the box";
    const std::uint8_t middle = b.At(b.width / 2, b.height / 2).a;
    if (look.clear) {
      EXPECT_LT(middle, 240);
      EXPECT_GT(middle, 120);
    } else {
      EXPECT_EQ(middle, 255);
    }
  }
}

TEST(ObstacleArtTest, TheIconCentresABodyOnAClearSquare) {
  const engine::Bitmap icon = OnSquare(Rock(100, 60), 128);
  ASSERT_EQ(icon.width, 128);
  ASSERT_EQ(icon.height, 128);
  EXPECT_EQ(icon.At(64, 10).a, 0) << "above the stone";
  EXPECT_EQ(icon.At(64, 64).a, 255);
  EXPECT_EQ(icon.At(64, 117).a, 0) << "below it";
}

TEST(ObstacleArtTest, TheRodBoltAndPathHaveTheirShapes) {
  const engine::Bitmap rod = Rod(12, 128), bolt = PivotBolt(26), path = CirclePath(256);
  EXPECT_EQ(rod.At(6, 64).a, 255);
  EXPECT_EQ(bolt.At(13, 13).a, 255);
  EXPECT_EQ(bolt.At(0, 0).a, 0);
  EXPECT_EQ(path.At(128, 128).a, 0) << "a ring, open in the middle";
  int dashes = 0;
  bool inDash = false;
  // Round the ring at its radius: dashes and gaps take turns.
  for (int i = 0; i < 720; ++i) {
    const float a = i * 3.14159265f / 360;
    const int x = static_cast<int>(128 + 125 * std::cos(a)),
              y = static_cast<int>(128 + 125 * std::sin(a));
    const bool covered = path.At(x, y).a > 128;
    if (covered && !inDash) ++dashes;
    inDash = covered;
  }
  EXPECT_GT(dashes, 20);
}

}  // namespace
}  // namespace game::art
