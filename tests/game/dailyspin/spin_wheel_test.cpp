// The wheel's arithmetic: where slices sit, where a spin ends and which slice a stopped wheel
// shows under the pointer.

#include "game/dailyspin/spin_wheel.h"

#include "engine/core/random.h"
#include "game/core/daily_wheels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace game {
namespace {

TEST(SpinWheel, SlicesSitAWholeNumberOfDegreesApartHalfASliceOnFromTheirMiddle) {
  EXPECT_EQ(SliceAngle(8), 45);
  EXPECT_EQ(SliceAngle(7), 51) << "whole degrees";
  EXPECT_EQ(SliceAngle(0), 0);
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(SliceRotation(8, i), 22.5f + 45 * i) << i;
}

TEST(SpinWheel, ASpinEndsTwoTurnsOnAtItsSliceAndOffset) {
  const struct {
    int slices;
    SpinDraw draw;
    float target;
  } rows[] = {
      {8, {2, 10}, 1000},                                                    // 720 + 45 * 6 + 10
      {8, {0, -22.5f}, 1057.5f}, {8, {6, 22.5f}, 832.5f}, {7, {3, 0}, 924},  // 720 + 51 * 4
      {2, {0, 0}, 1080},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.slices) + " slices, slice " + std::to_string(row.draw.section));
    EXPECT_FLOAT_EQ(TargetAngle(row.slices, row.draw), row.target);
  }
}

TEST(SpinWheel, AStoppedWheelShowsTheSliceNearestThePointer) {
  const struct {
    int slices;
    float angle;
    int slice;
  } rows[] = {
      {8, 100, 6},  // 2.22 slices round: back two from the last
      {8, 0, 0},      {8, 0.5f, 0},   {8, 22.4f, 0},
      {8, 22.5f, 0},                                // half way: to the even count, 0
      {8, 67.5f, 6},                                // 1.5: to 2
      {8, 337.4f, 1}, {8, 337.6f, 0}, {8, 359, 0},  // just short of a turn: the first slice again
      {8, 360, 0},    {8, -10, 0},    {8, 370, 0},
      {7, 330, 1},    {7, 340, 0},  // 6.67 of 51 degrees: past the last slice, the first
      {7, 359, 0},    {1, 200, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.slices) + " slices at " + std::to_string(row.angle));
    EXPECT_EQ(SliceAt(row.slices, row.angle), row.slice);
  }
}

TEST(SpinWheel, EveryDrawStopsAtItsOwnSliceAndNeverAtTheLast) {
  engine::Random random(7);
  for (int slices = 2; slices <= 12; ++slices) {
    if (!IsWheelSliceCount(slices)) continue;
    SCOPED_TRACE(std::to_string(slices) + " slices");
    const float half = static_cast<float>(SliceAngle(slices)) / 2;
    std::set<int> drawn;
    for (int i = 0; i < 400; ++i) {
      const SpinDraw draw = DrawSpin(slices, random);
      ASSERT_GE(draw.section, 0);
      ASSERT_LT(draw.section, slices - 1) << "the last slice is never drawn";
      ASSERT_LE(std::fabs(draw.offset), half);
      drawn.insert(draw.section);
      // Short of the slice's edge, the wheel shows the slice it was drawn for.
      const SpinDraw inside{draw.section, draw.offset * 0.99f};
      ASSERT_EQ(SliceAt(slices, std::fmod(TargetAngle(slices, inside), 360.0f)), draw.section)
          << "offset " << draw.offset;
    }
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(slices - 1)) << "every other slice drawn";
  }
  EXPECT_EQ(DrawSpin(1, random).section, 0);
}

TEST(SpinWheel, ThePinFlicksOncePerFortyFiveDegreesPassed) {
  float lastStep = 10;  // the angle the spin started at
  int flicks = 0;
  for (float angle = 10; angle <= 370; angle += 5) flicks += PinFlicks(angle, lastStep);
  EXPECT_EQ(flicks, 8) << "steps 45, 90, ... 360";
  EXPECT_FLOAT_EQ(lastStep, 360);
}

}  // namespace
}  // namespace game
