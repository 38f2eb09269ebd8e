#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "tests/engine/physics/physics_test.h"

#include <gtest/gtest.h>

namespace {

using engine::HingeJoint2D;
using engine::Rigidbody2D;
using engine::SpringJoint2D;
using physics_test::GameObject;
using physics_test::PhysicsTest;

class Joint2DTest : public PhysicsTest {};

TEST_F(Joint2DTest, ADisabledHingeLetsGoAndReattachesWhenEnabled) {
  Rigidbody2D* lamp = Box("lamp", {0, 5}, {0.2f, 0.2f});
  auto* hinge = lamp->gameObject()->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({0, 0.5f});  // hangs from a point of the world above it
  Steps(50);
  EXPECT_TRUE(hinge->IsAttached());
  EXPECT_NEAR(lamp->position().y, 5, 0.02f);

  hinge->SetEnabled(false);
  EXPECT_FALSE(hinge->IsAttached());
  Steps(25);
  EXPECT_LT(lamp->position().y, 4);  // about 1.2 m of free fall in 0.5 s

  hinge->SetEnabled(true);
  Steps(1);
  EXPECT_TRUE(hinge->IsAttached());
  const float caughtAt = lamp->position().y;
  Steps(50);
  EXPECT_NEAR(lamp->position().y, caughtAt, 0.05f);  // held where it was caught
}

TEST_F(Joint2DTest, ASpringHoldsItsLoadAtTheRestLengthPlusTheSag) {
  Rigidbody2D* weight = Box("weight", {0, 3}, {0.2f, 0.2f}, 1);
  weight->SetFreezeRotation(true);
  auto* spring = weight->gameObject()->AddComponent<SpringJoint2D>();
  spring->SetConnectedAnchor({0, 5});  // a point of the world 2 m above
  spring->SetDistance(2);
  spring->SetFrequency(2);
  spring->SetDampingRatio(1);
  Steps(200);
  // Stiffness m (2 pi f)^2: the weight sags g / (2 pi f)^2 below the rest length.
  const float omega = 2 * engine::kPi * 2;
  EXPECT_NEAR(weight->position().y, 3 - 9.81f / (omega * omega), 0.005f);
}

}  // namespace
