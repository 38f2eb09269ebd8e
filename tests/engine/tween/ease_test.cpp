/*
 * Compares the easing functions with a table of reference values and checks that their names
 * convert both ways. The value test and the name test both loop over the table, so an ease is
 * covered by having a row in it. Progress outside 0 to 1 and names that are nearly right are
 * tested separately.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  std::array<float, 5> values;  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Reference values from the closed-form Penner formulas, computed in double precision.
constexpr EaseCase kCases[] = {
    {Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {Ease::InSine, {0, 0.076120467f, 0.29289322f, 0.61731657f, 1}},
    {Ease::OutSine, {0, 0.38268343f, 0.70710678f, 0.92387953f, 1}},
    {Ease::InOutSine, {0, 0.14644661f, 0.5f, 0.85355339f, 1}},
    {Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {Ease::InOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
    {Ease::InCubic, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {Ease::OutCubic, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {Ease::InOutCubic, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {Ease::InQuart, {0, 0.00390625f, 0.0625f, 0.31640625f, 1}},
    {Ease::OutQuart, {0, 0.68359375f, 0.9375f, 0.99609375f, 1}},
    {Ease::InOutQuart, {0, 0.03125f, 0.5f, 0.96875f, 1}},
    {Ease::InQuint, {0, 0.0009765625f, 0.03125f, 0.23730469f, 1}},
    {Ease::OutQuint, {0, 0.76269531f, 0.96875f, 0.99902344f, 1}},
    {Ease::InOutQuint, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::InExpo, {0, 0.0055242717f, 0.03125f, 0.1767767f, 1}},
    {Ease::OutExpo, {0, 0.8232233f, 0.96875f, 0.99447573f, 1}},
    {Ease::InOutExpo, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::InCirc, {0, 0.031754163f, 0.1339746f, 0.33856217f, 1}},
    {Ease::OutCirc, {0, 0.66143783f, 0.8660254f, 0.96824584f, 1}},
    {Ease::InOutCirc, {0, 0.066987298f, 0.5f, 0.9330127f, 1}},
    {Ease::InElastic, {0, -0.0055242717f, -0.015625f, 0.088388348f, 1}},
    {Ease::OutElastic, {0, 0.91161165f, 1.015625f, 1.0055243f, 1}},
    {Ease::InOutElastic, {0, 0.011969444f, 0.5f, 0.98803056f, 1}},
    {Ease::InBack, {0, -0.064136563f, -0.0876975f, 0.18259031f, 1}},
    {Ease::OutBack, {0, 0.81740969f, 1.0876975f, 1.0641366f, 1}},
    {Ease::InOutBack, {0, -0.099681844f, 0.5f, 1.0996818f, 1}},
    {Ease::InBounce, {0, 0.02734375f, 0.234375f, 0.52734375f, 1}},
    {Ease::OutBounce, {0, 0.47265625f, 0.765625f, 0.97265625f, 1}},
    {Ease::InOutBounce, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
};
// InOutBounce stands for the last enumerator, whose value plus one is the number of eases when
// they count up from 0. If an ease is added after it, the name here has to change as well.
static_assert(std::size(kCases) == static_cast<std::size_t>(Ease::InOutBounce) + 1,
              "every ease has a row");

TEST(EaseTest, ValuesMatchTheClosedFormsAndEndsAreExact) {
  constexpr float kTimes[] = {0, 0.25f, 0.5f, 0.75f, 1};
  for (const EaseCase& c : kCases) {
    const std::string name(EaseName(c.ease));
    // The ends are compared exactly, as a finished tween should rest on its target. Some formulas
    // miss them: the plain 2^(10 * (t - 1)) of InExpo gives about 0.001 at t = 0.
    EXPECT_EQ(EaseValue(c.ease, 0), 0.0f) << name;
    EXPECT_EQ(EaseValue(c.ease, 1), 1.0f) << name;
    // The ends are done above, so the loop takes the three inner times, with a tolerance for float
    // rounding.
    for (int i = 1; i < 4; ++i) {
      EXPECT_NEAR(EaseValue(c.ease, kTimes[i]), c.values[i], 2e-6f) << name << " at " << kTimes[i];
    }
  }
}

TEST(EaseTest, ProgressOutsideTheRangeIsClamped) {
  // The progress is clamped, not the result: within the range OutBack goes past 1, to 1.0876975 at
  // 0.5.
  EXPECT_EQ(EaseValue(Ease::OutBack, -0.5f), 0.0f);
  EXPECT_EQ(EaseValue(Ease::InElastic, 1.5f), 1.0f);
}

TEST(EaseTest, NamesRoundTripAndOnlyExactNamesParse) {
  for (const EaseCase& c : kCases) {
    EXPECT_EQ(EaseFromName(EaseName(c.ease)), c.ease) << EaseName(c.ease);
  }
  EXPECT_EQ(EaseName(Ease::InCirc), "InCirc");
  // Apart from the empty one, these are close to real names: wrong case, a trailing space, an
  // extra prefix, a missing direction.
  for (const char* bad : {"", "outquad", "OutQuad ", "EaseOutQuad", "Bounce"}) {
    EXPECT_FALSE(EaseFromName(bad).has_value()) << '"' << bad << '"';
  }
}

}  // namespace
}  // namespace engine
