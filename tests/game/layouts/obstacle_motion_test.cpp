/*
 * Checks obstacles that circle, swing or ignore each other, step by step in the physics world.
 * Small helpers describe an obstacle's motion, the base fixture places it, and RunSteps moves time
 * on while a callback samples the bodies after each step.
 */
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/time/time.h"
#include "game/layouts/circular_motion_handler.h"
#include "tests/game/layouts/obstacle_test_support.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace game::pieces_test {
namespace {

class ObstacleMotionTest : public ObstacleTest {
 protected:
  /// Runs `steps` physics steps, calling `each` after every one.
  void RunSteps(
      int steps, const std::function<void()>& each = [] {}) {
    engine::PhysicsWorld& physics = driver.physics();
    for (int i = 0; i < steps; ++i) {
      // Frames and physics steps need not coincide, so frames are run until the step count has
      // risen, four at most.
      const auto next = physics.stepCount() + 1;
      driver.RunUntil([&] { return physics.stepCount() >= next; }, 4);
      each();
    }
  }
};

LayoutObstacle Circling(Vector2 center, float radius, float speed) {
  LayoutObstacle o;
  o.objectType = ObjectType::Rock;
  o.motion.kind = ObstacleMotion::Kind::Circle;
  o.motion.center = center;
  o.motion.radius = radius;
  o.motion.angularSpeed = speed;
  // The obstacle starts at angle 0, to the right of the centre: centre (0, 7) and radius 5 give
  // (5, 7).
  o.position = center + Vector2(radius, 0);
  return o;
}

LayoutObstacle Swinging(Vector2 at, Vector2 pivot) {
  LayoutObstacle o;
  o.objectType = ObjectType::Box;
  o.position = at;
  o.motion.kind = ObstacleMotion::Kind::Pendulum;
  // No length is given: the distance from `at` to the pivot sets it, 1.5 for (1.5, 4) under (0,
  // 4).
  o.motion.pivot = pivot;
  return o;
}

TEST_F(ObstacleMotionTest, ACirclingObstacleOfRadius5At2RadiansASecondTurnsOnceInPiSeconds) {
  const Vector2 centre{0, 7};
  FixedObstacleHandler* rock = Place({Circling(centre, 5, 2)}).front();
  auto* body = rock->GetComponent<engine::Rigidbody2D>();
  const auto* mover = rock->GetComponent<CircularMotionHandler>();
  // Every step the body stands on the circle at the handler's angle; a whole turn takes π s.
  int steps = 0;
  float worst = 0;
  // At 2 radians a second a full turn of 2π takes π seconds. The limit of 400 steps ends the loop
  // if the angle stops growing.
  while (mover->angle < 2 * engine::kPi && steps < 400) {
    RunSteps(1);
    ++steps;
    const Vector2 on = centre + Vector2(std::cos(mover->angle), std::sin(mover->angle)) * 5;
    worst = std::max(worst, Vector2::Distance(body->position(), on));
  }
  EXPECT_NEAR(steps * engine::Time::FixedDeltaTime(), engine::kPi, 0.02f);
  EXPECT_LT(worst, 1e-3f);
  EXPECT_NEAR(body->position().x, 5, 0.02f) << "back where it started";
  // Radius 5 times 2 radians a second gives 10.
  EXPECT_NEAR(body->velocity().Magnitude(), 10, 0.01f) << "the circle's speed";
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);

  // The ring lies beside the rock under the obstacles' parent and not under the rock, so hiding
  // the rock alone would leave it showing.
  GameObject* path = layout->Find(LevelEditorHandler::kObstaclesChild)->Find("Circle Path");
  ASSERT_NE(path, nullptr);
  EXPECT_TRUE(path->activeSelf());
  rock->ExecuteWithoutForce();
  StepSeconds(0.5);
  EXPECT_FALSE(path->activeSelf()) << "its ring goes with the broken rock";
}

TEST_F(ObstacleMotionTest, ASwingingObstacleSwingsUnderItsPivotAndComesToRest) {
  const Vector2 pivot{0, 4};
  FixedObstacleHandler* box = Place({Swinging({1.5f, 4}, pivot)}).front();
  auto* body = box->GetComponent<engine::Rigidbody2D>();
  float leftmost = 0;
  // The box starts level with its pivot, so gravity alone must carry it past x = 0 to the far
  // side.
  RunSteps(100, [&] { leftmost = std::min(leftmost, body->position().x); });
  EXPECT_LT(leftmost, -1) << "it swung through under the pivot to the other side";
  // The long run lets the swing die down. The box then hangs 1.5 below the pivot, at y = 2.5.
  RunSteps(1500);
  EXPECT_NEAR(body->position().x, pivot.x, 0.05f);
  EXPECT_NEAR(body->position().y, pivot.y - 1.5f, 0.05f);
  EXPECT_LT(body->velocity().Magnitude(), 0.05f);
}

TEST_F(ObstacleMotionTest, IgnoredObstaclesNeverTouch) {
  for (bool ignores : {false, true}) {
    SCOPED_TRACE(ignores ? "ignoring the rock" : "not ignoring it");
    LayoutObstacle swing = Swinging({1.5f, 4}, {0, 4});
    // The number is the rock's index in the list given to Place, where the box is 0. The rock is
    // about 1.6 from the pivot, close to the box's arc of 1.5, so without this entry they must
    // meet.
    if (ignores) swing.ignores = {1};
    // The rock stands where the box swings through.
    const std::vector<FixedObstacleHandler*> placed =
        Place({swing, At(ObjectType::Rock, -0.8f, 2.6f)});
    const auto* a = placed[0]->GetComponent<engine::Collider2D>();
    const auto* b = placed[1]->GetComponent<engine::Collider2D>();
    bool touched = false;
    // A contact may last only a step, so it is remembered once seen.
    RunSteps(150, [&] { touched = touched || a->IsTouching(b); });
    EXPECT_EQ(touched, !ignores);
  }
}

}  // namespace
}  // namespace game::pieces_test
