#include "game/ui/level_progress.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(LevelLoopTest, PlayGoesOnInOrderThenRepeatsTheLoopForEver) {
  const struct {
    LevelLoop loop;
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
  const struct { int saved, kept; } rows[] = {{0, 0}, {9, 9}, {10, 4}, {57, 4}, {-1, 0}, {-30, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.saved);
    EXPECT_EQ(loop.Kept(row.saved), row.kept);
  }
}

}  // namespace
}  // namespace game
