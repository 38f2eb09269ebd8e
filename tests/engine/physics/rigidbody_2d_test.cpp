#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "tests/engine/physics/physics_test.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::CircleCollider2D;
using engine::ForceMode2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using physics_test::GameObject;
using physics_test::PhysicsTest;
using physics_test::Vector2;
using physics_test::Vector3;

class Rigidbody2DTest : public PhysicsTest {};

TEST_F(Rigidbody2DTest, ExplicitMassHoldsThroughColliderAndScaleChanges) {
  GameObject* ball = GameObject::Create("ball");
  auto* rb = ball->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetMass(2);
  auto* circle = ball->AddComponent<CircleCollider2D>();
  circle->SetOffset({0.2f, 0});
  Steps(1);

  // After each change: the mass is still 2 kg (an impulse of 2 N·s adds 1 m/s), the centre of
  // mass is the shape's and the inertia is a 2 kg disc's of the shape's radius.
  struct Change {
    const char* what;
    void (*apply)(GameObject*, CircleCollider2D*);
    float radius;
    Vector2 center;
  };
  const Change changes[] = {
      {"as made", [](GameObject*, CircleCollider2D*) {}, 0.5f, {0.2f, 0}},
      {"larger radius",
       [](GameObject*, CircleCollider2D* c) { c->SetRadius(1.5f); },
       1.5f,
       {0.2f, 0}},
      {"scaled by 3",
       [](GameObject* o, CircleCollider2D*) {
         o->transform().SetLocalScale({3, 3, 1});
       },
       4.5f,
       {0.6f, 0}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply(ball, circle);
    Steps(1);
    EXPECT_FLOAT_EQ(rb->box2dBody()->GetMass(), 2.0f);
    EXPECT_NEAR(rb->centerOfMass().x, change.center.x, 1e-5f);
    EXPECT_NEAR(rb->inertia(), 0.5f * 2.0f * change.radius * change.radius, 1e-3f);
    const float before = rb->velocity().x;
    rb->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x - before, 1.0f, 1e-5f);
  }

  // A second collider adds no mass, only moves the centre.
  GameObject* arm = GameObject::Create("arm", ball);
  arm->transform().SetLocalPosition({1, 0, 0});
  arm->AddComponent<engine::BoxCollider2D>();
  Steps(1);
  EXPECT_FLOAT_EQ(rb->box2dBody()->GetMass(), 2.0f);
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  EXPECT_EQ(arm->GetComponent<engine::BoxCollider2D>()->attachedRigidbody(), rb);
  EXPECT_GT(rb->centerOfMass().x, 0.6f);
}

TEST_F(Rigidbody2DTest, ASetCentreOfMassHoldsThroughShapeChangesAndHangsBelowAHinge) {
  Rigidbody2D* bar = Box("bar", {0, 5}, {2, 0.2f});
  auto* box = bar->GetComponent<engine::BoxCollider2D>();
  bar->SetCenterOfMass({0.8f, 0});
  Steps(1);
  const float centralInertia = bar->inertia();
  EXPECT_NEAR(centralInertia, (4 + 0.04f) / 12, 1e-4f);  // the shapes' own, about the new centre
  box->SetSize({2, 0.4f});
  Steps(1);
  EXPECT_NEAR(bar->centerOfMass().x, 0.8f, 1e-5f);
  EXPECT_GT(bar->inertia(), centralInertia);

  // Pinned at its middle, the bar turns until its centre of mass hangs under the pin.
  bar->gameObject()->AddComponent<engine::HingeJoint2D>();
  bar->SetAngularDrag(4);
  bar->SetDrag(2);
  Steps(1000);
  EXPECT_NEAR(bar->worldCenterOfMass().x, 0, 0.02f);
  EXPECT_NEAR(bar->worldCenterOfMass().y, 5 - 0.8f, 0.02f);

  bar->ResetCenterOfMass();
  Steps(1);
  EXPECT_NEAR(bar->centerOfMass().x, 0, 1e-5f);
}

// Records the x velocity at each fixed step and pushes once, in the first.
class OnePush : public engine::Component {
 public:
  std::vector<float> seen;
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody2D>();
    seen.push_back(rb->velocity().x);
    if (seen.size() == 1) rb->AddForce({10, 0});
  }
};

TEST_F(Rigidbody2DTest, AForceActsOverExactlyOneStep) {
  GameObject* o = GameObject::Create("sled");
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetMass(2);
  o->AddComponent<engine::BoxCollider2D>();
  auto* push = o->AddComponent<OnePush>();
  Steps(4);
  // 10 N on 2 kg for one step of 0.02 s: +0.1 m/s, once.
  ASSERT_GE(push->seen.size(), 4u);
  EXPECT_FLOAT_EQ(push->seen[0], 0.0f);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(push->seen[i], 0.1f, 1e-6f) << "step " << i;
}

TEST_F(Rigidbody2DTest, BodiesFollowCodeAndWriteTheirPoseBack) {
  // A dynamic body falls freely and turns; its transform follows, keeping its z.
  Rigidbody2D* falling = Box("falling", {0, 10});
  falling->transform().SetPosition({0, 10, 3});
  falling->SetAngularDrag(0);
  falling->SetAngularVelocity(90);
  Steps(50);
  // Semi-implicit Euler over 50 steps of 0.02 s: 9.81 * 0.02^2 * 50 * 51 / 2 metres down.
  const Vector3 p = falling->transform().position();
  EXPECT_NEAR(p.y, 10 - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
  EXPECT_FLOAT_EQ(p.z, 3);
  EXPECT_NEAR(falling->transform().eulerAngles().z, 90, 0.05f);

  // A transform set by code moves the body before the next step.
  falling->transform().SetPosition({5, 20, 3});
  Steps(1);
  EXPECT_NEAR(falling->position().x, 5, 1e-5f);
  EXPECT_NEAR(falling->position().y, 20, 0.5f);

  // A kinematic mover reaches its MovePosition target at the end of the step, then stops.
  Rigidbody2D* mover = Box("mover", {0, 0});
  mover->SetBodyType(RigidbodyType2D::Kinematic);
  Steps(1);
  mover->MovePosition({1, 2});
  mover->MoveRotation(30);
  Steps(1);
  EXPECT_NEAR(mover->position().x, 1, 1e-4f);
  EXPECT_NEAR(mover->position().y, 2, 1e-4f);
  EXPECT_NEAR(mover->rotation(), 30, 1e-3f);
  EXPECT_NEAR(mover->transform().position().x, 1, 1e-4f);
  EXPECT_EQ(mover->velocity(), (Vector2{0, 0}));
  Steps(2);
  EXPECT_NEAR(mover->position().y, 2, 1e-4f);

  // Turned dynamic at run time, it falls, with the mass the code gave it.
  mover->SetBodyType(RigidbodyType2D::Dynamic);
  mover->SetMass(3);
  Steps(10);
  EXPECT_LT(mover->position().y, 1.9f);
  EXPECT_FLOAT_EQ(mover->box2dBody()->GetMass(), 3.0f);
}

TEST_F(Rigidbody2DTest, ATransformSetToWhereItsBodyAlreadyIsLeavesTheBodyAsleep) {
  // Flat, and turned at rest on a slope (an angle that does not come back unchanged from the
  // transform's rotation).
  for (const float slope : {0.0f, 20.0f}) {
    SCOPED_TRACE(slope);
    GameObject* floor = Floor("floor " + std::to_string(slope));
    floor->transform().SetEulerAngles({0, 0, slope});
    Rigidbody2D* box = Box("box", {0, 0.5f});
    box->transform().SetEulerAngles({0, 0, slope});
    Steps(150);
    ASSERT_TRUE(box->IsSleeping());
    // Brought forward in depth only: the body does not move, so nothing wakes.
    const Vector3 p = box->transform().position();
    box->transform().SetPosition({p.x, p.y, p.z + 2});
    Steps(1);
    EXPECT_TRUE(box->IsSleeping());
    // Moved in the plane, it wakes.
    box->transform().SetPosition({p.x + 1, p.y, p.z});
    Steps(1);
    EXPECT_FALSE(box->IsSleeping());
    GameObject::Destroy(floor);
    GameObject::Destroy(box->gameObject());
    Steps(1);
  }
}

TEST_F(Rigidbody2DTest, DeactivatingAnObjectTakesItsBodiesOutOfTheWorld) {
  GameObject* floor = Floor();
  Rigidbody2D* resting = Box("resting", {0, 0.5f});
  Steps(30);
  EXPECT_NEAR(resting->position().y, 0.5f, 0.02f);

  floor->SetActive(false);  // the box falls through where the floor was
  Steps(30);
  EXPECT_LT(resting->position().y, -0.5f);

  floor->SetActive(true);  // back: a new box lands on it
  Rigidbody2D* dropped = Box("dropped", {4, 2});
  Steps(100);
  EXPECT_NEAR(dropped->position().y, 0.5f, 0.02f);

  // A deactivated body is not simulated; it comes back at its transform's pose.
  dropped->gameObject()->SetActive(false);
  EXPECT_FALSE(dropped->IsSimulating());
  dropped->transform().SetPosition({6, 3, 0});
  Steps(10);
  dropped->gameObject()->SetActive(true);
  EXPECT_TRUE(dropped->IsSimulating());
  EXPECT_NEAR(dropped->position().x, 6, 1e-5f);
  EXPECT_NEAR(dropped->position().y, 3, 1e-5f);
}

}  // namespace
