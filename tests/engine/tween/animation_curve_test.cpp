/*
 * Checks a keyframe curve against values worked out by hand: the order of keys, the interpolation
 * between them, two ready-made shapes, and curves with too few keys to interpolate. A key is
 * written as time, value, incoming slope and outgoing slope.
 */
#include "engine/tween/animation_curve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationCurveTest, EvaluatesKeysHermiteSegmentsAndClampsOutside) {
  // Added out of order: the curve keeps its keys sorted by time.
  AnimationCurve curve;
  curve.AddKey({2, 0, -1, 0});
  curve.AddKey({0, 1, 0, 2});
  // AddKey returns the index where the key ended up: time 1 lands between 0 and 2.
  EXPECT_EQ(curve.AddKey({1, 3, 0, 0}), 1);
  ASSERT_EQ(curve.keys().size(), 3u);
  EXPECT_EQ(curve.keys()[0].time, 0);
  EXPECT_EQ(curve.keys()[2].time, 2);

  EXPECT_FLOAT_EQ(curve.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 3);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
  // s = 0.5 in [0, 1]: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125, slopes 2 and 0, dt 1.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f * 1 + 0.125f * 2 + 0.5f * 3);
  // s = 0.25 in [1, 2]: h00 = 0.84375, h01 = 0.15625, h11 = -0.046875, in-slope -1.
  EXPECT_FLOAT_EQ(curve.Evaluate(1.25f), 0.84375f * 3 + 0.046875f);
  EXPECT_FLOAT_EQ(curve.Evaluate(-5), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(7), 0);
}

TEST(AnimationCurveTest, LinearAndEaseInOutHelpers) {
  const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
  // 1.5 is a quarter of the way from 1 to 3, so the value is 10 + 0.25 * 10 = 12.5.
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 17.5f);

  const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(smooth.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 4 * 0.15625f);  // smoothstep(0.25)
  EXPECT_FLOAT_EQ(smooth.Evaluate(1.5f), 4 * 0.84375f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
  // With one key there is no segment, so its slopes of 3 have no effect.
  const AnimationCurve one{{0.5f, 7, 3, 3}};
  EXPECT_EQ(one.Evaluate(0), 7);
  EXPECT_EQ(one.Evaluate(0.5f), 7);
  EXPECT_EQ(one.Evaluate(2), 7);
}

}  // namespace
}  // namespace engine
