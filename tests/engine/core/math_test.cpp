/*
 * Checks vector Slerp and the scalar MoveTowards on small cases worked out by hand. Slerp is
 * tested at its ends, outside 0..1, and where the two directions coincide, oppose each other or do
 * not exist. MoveTowards is tested in both directions, with targets within reach and out of it.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(Vector3SlerpTest, TurnsTheDirectionEvenlyAndTheLengthLinearly) {
  struct Case {
    const char* name;
    Vector3 a, b;
    float t;
    Vector3 want;
  };
  // Both the sine and the cosine of 45 degrees, about 0.7071.
  const float h = std::sqrt(0.5f);
  // In the quarter-turn case the lengths 1 and 3 give 2 half way, and the direction is at 45
  // degrees, so x and y are both 2 * h, about 1.414.
  const Case cases[] = {
      {"start", {1, 0, 0}, {0, 2, 0}, 0, {1, 0, 0}},
      {"end", {1, 0, 0}, {0, 2, 0}, 1, {0, 2, 0}},
      {"half of a quarter turn, half way in length", {1, 0, 0}, {0, 3, 0}, 0.5f, {2 * h, 2 * h, 0}},
      {"t above 1 stops at b", {1, 0, 0}, {0, 2, 0}, 3, {0, 2, 0}},
      {"t below 0 stays at a", {1, 0, 0}, {0, 2, 0}, -1, {1, 0, 0}},
      {"same direction: only the length moves", {0, 2, 0}, {0, 4, 0}, 0.25f, {0, 2.5f, 0}},
      {"from the origin: a straight line", {0, 0, 0}, {2, 4, 0}, 0.5f, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(Vector3::Slerp(c.a, c.b, c.t), c.want);
  }
}

TEST(Vector3SlerpTest, OppositeDirectionsPassThroughAPerpendicular) {
  const Vector3 mid = Vector3::Slerp({2, 0, 0}, {-2, 0, 0}, 0.5f);
  EXPECT_NEAR(mid.Magnitude(), 2, 1e-4f);
  // Opposite directions leave the plane of the turn open, so only the right angle to the start is
  // required, not a particular vector.
  EXPECT_NEAR(Vector3::Dot(mid, {1, 0, 0}), 0, 1e-4f);
}

TEST(MoveTowardsTest, StepsByAtMostTheDeltaAndLandsExactlyOnTheTarget) {
  struct Case {
    float current, target, delta, expected;
  };
  // From 0.95 only 0.05 is left, less than the step of 0.1, so the result is 1 and not 1.05; from
  // 0.2 down to 0 likewise stops at 0 instead of -0.1.
  for (const Case c : {Case{0.25f, 1, 0.1f, 0.35f}, Case{0.95f, 1, 0.1f, 1}, Case{1, 1, 0.1f, 1},
                       Case{1, 0, 0.3f, 0.7f}, Case{0.2f, 0, 0.3f, 0}}) {
    SCOPED_TRACE(testing::Message() << c.current << " to " << c.target << " by " << c.delta);
    EXPECT_FLOAT_EQ(engine::mathf::MoveTowards(c.current, c.target, c.delta), c.expected);
  }
  // EXPECT_FLOAT_EQ above lets a few rounding steps pass, so landing on the target is checked
  // again with a plain comparison.
  EXPECT_EQ(engine::mathf::MoveTowards(0.95f, 1, 0.1f), 1.0f) << "exactly, not nearly";
}

}  // namespace
