#include "game/art/spin_art.h"

#include <gtest/gtest.h>

#include <string>

namespace game::art {
namespace {

/// True when no pixel on the bitmap's border shows: the picture lies wholly inside it.
bool ClearBorder(const engine::Bitmap& b) {
  for (int i = 0; i < b.width; ++i) {
    if (b.At(i, 0).a != 0 || b.At(i, b.height - 1).a != 0) return false;
  }
  for (int j = 0; j < b.height; ++j) {
    if (b.At(0, j).a != 0 || b.At(b.width - 1, j).a != 0) return false;
  }
  return true;
}

// A pile's coins stay inside its picture, however many there are: a coin cut off by the edge
// shows as a flat side on the wheel and the reward panel.
TEST(SpinArtTest, EveryCoinOfAPileLiesInsideItsPicture) {
  for (const int coins : {1, 3, 6}) {
    SCOPED_TRACE(std::to_string(coins) + " coins");
    const engine::Bitmap pile = CoinPile(128, coins);
    ASSERT_EQ(pile.width, 128);
    EXPECT_TRUE(ClearBorder(pile));
  }
}

}  // namespace
}  // namespace game::art
