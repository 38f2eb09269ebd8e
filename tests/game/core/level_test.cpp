/*
 * Checks two things about the level records: the values a newly made record holds, and how the
 * colour-and-wood pair behaves as a hash key. The default checks read untouched const objects,
 * while the key checks run pairs through a std::unordered_map and call std::hash directly.
 */
#include "game/core/level.h"

#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>

namespace game {
namespace {

TEST(LevelRecords, NewRecordsCarryTheirDefaults) {
  const ObjectData object;
  EXPECT_EQ(object.colorType, ColorType::None);
  EXPECT_EQ(object.RandomWeight, 2);
  EXPECT_EQ(object.Probability, 30);

  const LevelData data;
  EXPECT_TRUE(data.goals.empty() && data.LevelPrefabs.empty() && data.objects.empty());
  EXPECT_EQ(data.moveCount, 0);
  EXPECT_EQ(data.moveCountThreshold, 30);
  EXPECT_EQ(data.ColorCheckTopPercentage, 30);
  EXPECT_EQ(data.ColorCheckFirstTopNo, 3);
  EXPECT_EQ(data.Order, 0);

  const Level level;
  EXPECT_EQ(level.FirstObject.ObjectShape,
            ObjectShape::None);  // no authored first piece
  EXPECT_TRUE(level.FirstObjectLayerColors.empty());
  EXPECT_TRUE(level.LevelObstacles.pieces.empty() && level.LevelObstacles.obstacles.empty());
}

TEST(ColorWoodTypeData, KeysAreEqualByBothFieldsAndHashApart) {
  EXPECT_EQ(ColorWoodTypeData(ColorType::Blue, WoodType::SquareWood),
            ColorWoodTypeData(ColorType::Blue, WoodType::SquareWood));
  EXPECT_NE(ColorWoodTypeData(ColorType::Blue, WoodType::SquareWood),
            ColorWoodTypeData(ColorType::Blue, WoodType::CircleWood));
  EXPECT_NE(ColorWoodTypeData(ColorType::Red, WoodType::SquareWood),
            ColorWoodTypeData(ColorType::Blue, WoodType::SquareWood));

  // Eight colours times four wood kinds give 32 keys, and each value c * 10 + w names its own
  // pair: 31 is colour 3 with wood 1, 13 is colour 1 with wood 3.
  std::unordered_map<ColorWoodTypeData, int> table;
  // A map tolerates hash collisions, so its size only shows that the keys differ; this set also
  // demands 32 distinct hashes.
  std::unordered_set<std::size_t> hashes;
  for (int c = 1; c <= 8; ++c) {
    for (int w = 0; w < 4; ++w) {
      const ColorWoodTypeData key(static_cast<ColorType>(c), static_cast<WoodType>(w));
      table[key] = c * 10 + w;
      hashes.insert(std::hash<ColorWoodTypeData>{}(key));
    }
  }
  EXPECT_EQ(table.size(), 32u);
  EXPECT_EQ(hashes.size(), 32u);
  EXPECT_EQ((table[{ColorType::Blue, WoodType::SquareWood}]), 31);
  EXPECT_EQ((table[{ColorType::Red, WoodType::TriangleBigWood}]), 13);
}

}  // namespace
}  // namespace game
