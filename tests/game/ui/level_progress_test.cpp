/*
 * Tables check the arithmetic of level progress on plain values, without a scene. A LevelLoop
 * gives the index after a level and repairs a saved index, while a LevelProgress carries a looping
 * index and a running count that a win moves together.
 */
#include "game/ui/level_progress.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(LevelLoopTest, PlayGoesOnInOrderThenRepeatsTheLoopForEver) {
  const struct {
    LevelLoop loop;
    // With {20, 10}, index 19 still leads to 20, and 20, being maxLevel, jumps back to 10.
    int level, next;
  } rows[] = {
      {{20, 10}, 0, 1}, {{20, 10}, 19, 20}, {{20, 10}, 20, 10},
      {{9, 4}, 8, 9},   {{9, 4}, 9, 4},     {{9, 9}, 9, 9},  // the last level repeats
      {{0, 0}, 0, 0},                                        // one level
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.loop.maxLevel << "/" << row.loop.loopStartLevel << " at " << row.level);
    EXPECT_EQ(row.loop.Next(row.level), row.next);
  }
}

TEST(LevelLoopTest, ASavedIndexOutsideTheBoundsIsBroughtBack) {
  const LevelLoop loop{9, 4};
  const struct {
    // Too high an index goes to the loop start without wrapping by remainder: with {9, 4} both 10
    // and 57 give 4. Negative ones give 0.
    int saved, kept;
  } rows[] = {{0, 0}, {9, 9}, {10, 4}, {57, 4}, {-1, 0}, {-3, 0}, {-30, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.saved);
    EXPECT_EQ(loop.Kept(row.saved), row.kept);
  }
}

TEST(LevelProgressTest, AWinAdvancesBothCountersAndTheDeveloperStepsMoveThemTogether) {
  const LevelLoop loop{9, 4};
  const struct {
    const char* name;
    LevelProgress got;
    // Only level loops: winning at {9, 14} gives {4, 15}. Stepping back stops at {1, 1}, even from
    // {0, 0}, and FixedAt takes the one-based number, so 3 gives index 2.
    int level, currentLevel;
  } rows[] = {
      {"a win", LevelProgress{3, 3}.Won(loop), 4, 4},
      {"a win at the last level loops", LevelProgress{9, 14}.Won(loop), 4, 15},
      {"a step back", LevelProgress{7, 12}.SteppedBack(), 6, 11},
      {"a step back from index 2", LevelProgress{2, 2}.SteppedBack(), 1, 1},
      {"a step back from index 1", LevelProgress{1, 6}.SteppedBack(), 1, 1},
      {"a step back from the first level", LevelProgress{0, 0}.SteppedBack(), 1, 1},
      {"the developer level 3", LevelProgress::FixedAt(3), 2, 2},
      {"the developer level 1", LevelProgress::FixedAt(1), 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.got.level, row.level);
    EXPECT_EQ(row.got.currentLevel, row.currentLevel);
  }
}

}  // namespace
}  // namespace game
