/*
 * Checks that the Transform shortcuts drive the right property from its current value to the
 * requested end, and that they register the transform as the tween's target so that it can be used
 * for queries and kills. Most tests use a bare Transform and advance time by hand, with a linear
 * ease where intermediate values are worked out. Rotations and punches get their own tests because
 * their path matters as well as their end. The last test runs real engine frames with a GameObject
 * to see what its destruction does to a tween.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

using TransformTweensTest = test::TweenFixture;

void ExpectTweenedNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(TransformTweensTest, ShortcutsMoveTheirPropertyHalfwayThenToTheEnd) {
  // One row per shortcut: make creates the tween, read fetches the property it should change, and
  // half and end are the values expected after 0.5 s and 1 s.
  struct Case {
    const char* name;
    std::function<Tween(Transform&)> make;
    std::function<Vector3(const Transform&)> read;
    Vector3 half, end;
  };
  const auto position = [](const Transform& t) { return t.position(); };
  const auto localPosition = [](const Transform& t) { return t.localPosition(); };
  const auto scale = [](const Transform& t) { return t.localScale(); };
  // Every transform starts at position (1, 2, 3), scale 1.
  const Case cases[] = {
      {"Move",
       [](Transform& t) {
         return Tweens::Move(t, {3, 4, 5}, 1);
       },
       position,
       {2, 3, 4},
       {3, 4, 5}},
      {"MoveX",
       [](Transform& t) { return Tweens::MoveX(t, 5, 1); },
       position,
       {3, 2, 3},
       {5, 2, 3}},
      {"MoveY",
       [](Transform& t) { return Tweens::MoveY(t, 0, 1); },
       position,
       {1, 1, 3},
       {1, 0, 3}},
      {"LocalMove",
       [](Transform& t) {
         return Tweens::LocalMove(t, {-1, 2, 3}, 1);
       },
       localPosition,
       {0, 2, 3},
       {-1, 2, 3}},
      {"Scale",
       [](Transform& t) {
         // The y target equals the starting scale, so y must hold still while x and z move.
         return Tweens::Scale(t, Vector3{3, 1, 5}, 1);
       },
       scale,
       {2, 1, 3},
       {3, 1, 5}},
      {"Scale uniform",
       [](Transform& t) { return Tweens::Scale(t, 2.0f, 1); },
       scale,
       {1.5f, 1.5f, 1.5f},
       {2, 2, 2}},
      {"ScaleX",
       [](Transform& t) { return Tweens::ScaleX(t, 0, 1); },
       scale,
       {0.5f, 1, 1},
       {0, 1, 1}},
      {"ScaleY", [](Transform& t) { return Tweens::ScaleY(t, 3, 1); }, scale, {1, 2, 1}, {1, 3, 1}},
  };
  for (const Case& c : cases) {
    Transform t(nullptr);
    t.SetLocalPosition({1, 2, 3});
    // Linear replaces the default ease, so that half the time gives half the distance.
    Tween tween = c.make(t).SetEase(Ease::Linear);
    EXPECT_EQ(tween.target(), &t) << c.name;
    Run(0.5f);
    ExpectTweenedNear(c.read(t), c.half, c.name);
    Run(0.5f);
    // Compared without a tolerance: the last update must land on the end value itself, not on a
    // rounded interpolation.
    EXPECT_EQ(c.read(t), c.end) << c.name;
  }
}

// From 10 to 350 degrees the short way is 20 degrees back through 0: a quarter gives 5 and three
// quarters give -5, read as 355. The long way would give 95 at a quarter. LocalRotateAdd must
// instead turn the full 360, although that ends at the rotation it began with.
TEST_F(TransformTweensTest, RotationsTakeTheShortestWayOrAddAllTheWay) {
  Transform world(nullptr), local(nullptr), spin(nullptr);
  world.SetEulerAngles({0, 0, 10});
  local.SetLocalEulerAngles({0, 0, 10});
  Tweens::Rotate(world, {0, 0, 350}, 1).SetEase(Ease::Linear);
  Tweens::LocalRotate(local, {0, 0, 350}, 1).SetEase(Ease::Linear);
  Tweens::LocalRotateAdd(spin, {0, 0, 360}, 1).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_NEAR(world.eulerAngles().z, 5, 1e-3f);
  EXPECT_NEAR(local.localEulerAngles().z, 5, 1e-3f);
  EXPECT_NEAR(spin.localEulerAngles().z, 90, 1e-3f);
  Run(0.5f);
  EXPECT_NEAR(world.eulerAngles().z, 355, 1e-3f);
  EXPECT_NEAR(spin.localEulerAngles().z, 270, 1e-3f);
  Run(0.25f);
  // Angles between quaternions avoid the wrap at 0 and 360, where a tiny error can change the
  // Euler reading by a whole turn.
  EXPECT_NEAR(Quaternion::Angle(world.rotation(), Quaternion::Euler(0, 0, 350)), 0, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(spin.localRotation(), Quaternion::Identity()), 0, 1e-2f);
}

TEST_F(TransformTweensTest, PunchesSwingPerElasticityAndReturnExactlyToTheStart) {
  // Two oscillations over 1 s: peaks at 1/8 s (forwards) and 3/8 s (backwards).
  for (const float elasticity : {1.0f, 0.5f, 0.0f}) {
    Transform t(nullptr);
    const Vector3 start{3, 4, 5};
    t.SetLocalPosition(start);
    Tweens::PunchPosition(t, {2, 0, 0}, 1, 2, elasticity);
    // Starts at 0, so a punch without a backward swing leaves it there.
    float lowest = 0;
    for (int frame = 1; frame <= 64; ++frame) {
      // 1/64 s is exact in binary, so frames 8 and 24 fall exactly on the peaks at 1/8 s and 3/8
      // s.
      Run(1.0f / 64);
      const float offset = t.localPosition().x - start.x;
      lowest = std::min(lowest, offset);
      if (frame == 8) {
        // The swing fades linearly over the duration: 7/8 of it is left at 1/8 s and 5/8 at 3/8 s.
        // Elasticity scales just the backward swing, so at 0.5 the second peak is -0.625 instead
        // of -1.25.
        EXPECT_NEAR(offset, 2 * 0.875f, 1e-4f) << elasticity;
      }
      if (frame == 24) {
        EXPECT_NEAR(offset, -2 * 0.625f * elasticity, 1e-4f) << elasticity;
      }
      EXPECT_EQ(t.localPosition().y, start.y);
    }
    // The deepest swing is near 3/8 s; with elasticity 0 it never passes the start.
    EXPECT_LE(lowest, -2 * 0.625f * elasticity);
    // Because of the fade, the lowest point comes slightly before 3/8 s and a little deeper than
    // 0.625; 0.64 leaves room for that. With elasticity 0 both bounds become 0.
    EXPECT_GE(lowest, -2 * 0.64f * elasticity);
    EXPECT_EQ(t.localPosition(), start) << elasticity;
  }
  Transform t(nullptr);
  t.SetLocalScale({2, 2, 2});
  t.SetLocalEulerAngles({0, 0, 30});
  const Quaternion rotation = t.localRotation();
  Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 0.3f);
  Tweens::PunchRotation(t, {0, 0, 45}, 0.3f, 7, 0.5f);
  Run(0.05f);
  EXPECT_NE(t.localScale(), Vector3(2, 2, 2));
  EXPECT_GT(Quaternion::Angle(t.localRotation(), rotation), 1);
  // With the frame above this makes 6 x 0.05 s, the full 0.3 s. Both properties must return
  // exactly to their start, with no error left behind.
  Run(0.05f, 5);
  EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(t.localRotation(), rotation);
}

TEST_F(TransformTweensTest, KillByTransform) {
  Transform t(nullptr);
  Tweens::Move(t, {10, 0, 0}, 1);
  Tweens::PunchScale(t, {1, 1, 1}, 1);
  Run(0.5f);
  EXPECT_TRUE(Tweens::IsTweening(&t));
  // Completing sends the move to its end, but the end of a punch is its starting value, so the
  // scale returns to one.
  Tweens::Kill(&t, true);
  EXPECT_FALSE(Tweens::IsTweening(&t));
  EXPECT_EQ(t.position(), Vector3(10, 0, 0));
  EXPECT_EQ(t.localScale(), Vector3::One());
}

// In the running engine: the runtime's manager, and a destroyed object's tweens die quietly.
using TransformTweensEngineTest = test::EngineTest;

TEST_F(TransformTweensEngineTest, ADestroyedObjectsTweensStopQuietly) {
  GameObject* object = GameObject::Create("mover");
  int updates = 0;
  Tween tween =
      Tweens::Move(object->transform(), {10, 0, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++updates;
      });
  driver.RunFrames(3);
  EXPECT_EQ(updates, 3);
  EXPECT_GT(object->transform().position().x, 0);
  // The pointer dangles from here on; the checks below use just the counter and the tween handle.
  // Nothing here kills the tween, so the destruction itself must end it.
  GameObject::Destroy(object);  // outside a frame: deleted at once
  driver.RunFrames(3);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace engine
