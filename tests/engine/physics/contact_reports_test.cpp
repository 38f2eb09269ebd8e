/*
 * Checks the collision and trigger callbacks that components receive: when they come, what they
 * carry, and what happens when a callback destroys something. ReportLog components write each
 * callback as a line of text into one shared journal, and the tests count those lines or compare
 * their positions. Small probe components act or take notes inside a callback instead. Most scenes
 * drop bodies onto a floor, so contacts arise from the simulation itself, while the last trigger
 * checks cause exits directly.
 */
#include "engine/physics/physics_2d.h"
#include "engine/runtime/engine_context.h"
#include "engine/time/time.h"
#include "tests/engine/physics/physics_test.h"

#include <box2d/box2d.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider2D;
using engine::Collision2D;
using engine::Physics2D;
using engine::Rigidbody2D;
using physics_test::GameObject;
using physics_test::PhysicsTest;
using physics_test::ReportLog;
using physics_test::Vector2;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class ContactReportsTest : public PhysicsTest {
 protected:
  long Count(const std::string& line) const {
    return std::count(journal.begin(), journal.end(), line);
  }
  // Gives -1 for a missing line, which would pass as "earlier" in a comparison. Check that the
  // left-hand line exists before comparing positions.
  long IndexOf(const std::string& line) const {
    auto it = std::find(journal.begin(), journal.end(), line);
    return it == journal.end() ? -1 : it - journal.begin();
  }
};

// Notes, at its first collision report, where in the frame it was called.
class StepProbe : public engine::Component {
 public:
  // Has to be set before the first contact, since the callback dereferences it.
  b2World* world = nullptr;
  int fixedUpdates = 0;
  // The starting values are the failing ones, so a report that never came cannot look like a
  // correct one.
  bool reported = false, worldLocked = true, inFixedStep = false;
  int fixedUpdatesAtReport = -1;
  std::uint64_t stepAtReport = 0;

  void FixedUpdate() override { ++fixedUpdates; }
  void OnCollisionEnter2D(const Collision2D&) override {
    // Only the first report counts; a later one would overwrite the values with those of another
    // step.
    if (reported) return;
    reported = true;
    // Box2D locks its world while it steps, and bodies cannot be created or destroyed then.
    // Unlocked here means the callback runs after the step has returned.
    worldLocked = world->IsLocked();
    inFixedStep = engine::Time::InFixedStep();
    fixedUpdatesAtReport = fixedUpdates;
    stepAtReport = engine::EngineContext::Current().physics()->stepCount();
  }
};

TEST_F(ContactReportsTest, ReportsComeAfterTheStepEnterFirstInWorldSpace) {
  GameObject* floor = Floor();
  floor->AddComponent<ReportLog>(&journal);
  // The box's bottom starts 0.2 m above the floor, a fall of about 0.2 s, so the 20 steps below
  // cover both the landing and some stays.
  Rigidbody2D* box = Box("box", {0.3f, 0.7f});
  auto* probe = box->gameObject()->AddComponent<StepProbe>();
  probe->world = physics().box2dWorld();
  auto* log = box->gameObject()->AddComponent<ReportLog>(&journal);
  Steps(20);

  ASSERT_TRUE(probe->reported);
  EXPECT_FALSE(probe->worldLocked);
  EXPECT_TRUE(probe->inFixedStep);
  // The probe exists from before the first step, so both counters start from zero together. They
  // agree only if the step being reported has already been counted by both.
  EXPECT_EQ(static_cast<std::uint64_t>(probe->fixedUpdatesAtReport), probe->stepAtReport)
      << "the step's FixedUpdate ran before its physics and reports";

  const long enter = IndexOf("box.Enter(floor)");
  ASSERT_GE(enter, 0);
  // This also proves that a Stay was logged: a missing one gives -1, which is not above `enter`.
  EXPECT_LT(enter, IndexOf("box.Stay(floor)"));
  EXPECT_EQ(Count("box.Enter(floor)"), 1);
  EXPECT_EQ(Count("floor.Enter(box)"), 1);

  // The box's report names the floor; points lie on the floor's top, normals up towards the box.
  const Collision2D& c = log->last;
  EXPECT_EQ(c.collider, floor->GetComponent<BoxCollider2D>());
  // The "other" fields hold the receiver's own side, while the plain ones hold what it ran into.
  EXPECT_EQ(c.otherCollider, box->gameObject()->GetComponent<BoxCollider2D>());
  // The floor has a collider but no Rigidbody2D, so receivers must expect null here.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherRigidbody, box);
  EXPECT_EQ(c.gameObject, floor);
  ASSERT_EQ(c.contacts.size(), 2u);
  for (const auto& p : c.contacts) {
    EXPECT_NEAR(p.point.y, 0, 0.02f);
    // The two points are the box's bottom corners, at 0.3 - 0.5 = -0.2 and 0.3 + 0.5 = 0.8.
    EXPECT_NEAR(std::fabs(p.point.x - 0.3f), 0.5f, 0.02f);
    EXPECT_NEAR(p.normal.y, 1, 1e-4f);
  }

  // Once the box sleeps the stays stop.
  Steps(100);
  // Without this the unchanged journal below would prove nothing about sleeping.
  ASSERT_TRUE(box->IsSleeping());
  const std::size_t quiet = journal.size();
  Steps(10);
  EXPECT_EQ(journal.size(), quiet);
}

TEST_F(ContactReportsTest, ATriggerReportsEachRingItOverlapsAndExitsOnDeactivation) {
  Floor();
  GameObject* gate = GameObject::Create("gate");  // static, across the rings' fall
  gate->transform().SetPosition({0, 3, 0});
  auto* gateBox = gate->AddComponent<BoxCollider2D>();
  gateBox->SetSize({3, 0.2f});
  gateBox->SetIsTrigger(true);
  gate->AddComponent<ReportLog>(&journal);
  Rigidbody2D* outer = Ring("outer", {0, 4.5f}, physics_test::kRingRadii[0]);
  Rigidbody2D* middle = Ring("middle", {0, 4.5f}, physics_test::kRingRadii[1]);
  // The middle ring gets no log, so what is known of it comes from the gate's lines alone.
  outer->gameObject()->AddComponent<ReportLog>(&journal);
  Steps(100);  // through the gate onto the floor

  // The gate overlapped two rings: two enters and two exits, each ring one of each.
  for (const char* ring : {"outer", "middle"}) {
    SCOPED_TRACE(ring);
    EXPECT_EQ(Count(std::string("gate.TriggerEnter(") + ring + ")"), 1);
    EXPECT_EQ(Count(std::string("gate.TriggerExit(") + ring + ")"), 1);
    EXPECT_LT(IndexOf(std::string("gate.TriggerEnter(") + ring + ")"),
              IndexOf(std::string("gate.TriggerExit(") + ring + ")"));
  }
  // Both sides are told: the ring that fell through gets the same pair of reports as the gate.
  EXPECT_EQ(Count("outer.TriggerEnter(gate)"), 1);
  EXPECT_EQ(Count("outer.TriggerExit(gate)"), 1);
  EXPECT_THAT(journal, Not(Contains("gate.Enter(outer)")));

  // A trigger around the resting rings: deactivating one reports its exit at once, and
  // disabling the other's collider does too.
  gate->transform().SetPosition({0, 0.5f, 0});
  gateBox->SetSize({3, 1});
  // The gate now covers y from 0 to 1, where the rings rest. The steps let it register them, since
  // an exit can only follow an overlap already known; the enters are then cleared away.
  Steps(2);
  ASSERT_TRUE(gateBox->IsTouching(outer->gameObject()->GetComponent<engine::Collider2D>()));
  journal.clear();
  outer->gameObject()->SetActive(false);
  // No step runs in between, so the exit comes from within SetActive. The outer ring has a log
  // too, yet it must add no line once it is inactive.
  EXPECT_THAT(journal, ElementsAre("gate.TriggerExit(outer)"));
  middle->gameObject()->GetComponent<engine::Collider2D>()->SetEnabled(false);
  EXPECT_THAT(journal, ElementsAre("gate.TriggerExit(outer)", "gate.TriggerExit(middle)"));
}

struct IgnoreCase {
  const char* how;
  // Centre height in metres: 1.5 on top of the lower box, or 0.5 when it falls through to the
  // floor.
  float upperRestsAt;
};

class IgnoredPairsTest : public ContactReportsTest,
                         public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(IgnoredPairsTest, IgnoredPairsNeverTouch) {
  const IgnoreCase& c = GetParam();
  Floor();
  Rigidbody2D* lower = Box("lower", {0, 0.5f});
  Rigidbody2D* upper = Box("upper", {0, 3});
  upper->gameObject()->AddComponent<ReportLog>(&journal);
  auto* a = lower->gameObject()->GetComponent<BoxCollider2D>();
  auto* b = upper->gameObject()->GetComponent<BoxCollider2D>();
  if (std::string(c.how) == "pair") {
    Physics2D::IgnoreCollision(a, b);
    // Asked with the arguments swapped, because ignoring a pair must not depend on the order. The
    // layer case below does the same.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(b, a));
  }
  if (std::string(c.how) == "layers") {
    lower->gameObject()->SetLayer(8);
    upper->gameObject()->SetLayer(9);
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  }
  Steps(100);
  EXPECT_NEAR(upper->position().y, c.upperRestsAt, 0.03f);
  // Compares two truths: an Enter was logged exactly when the box is expected to rest above 1,
  // that is, on the other box.
  EXPECT_EQ(Count("upper.Enter(lower)") > 0, c.upperRestsAt > 1);
}

// The generator puts `how` into the test names, so each value must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ways, IgnoredPairsTest,
                         ::testing::Values(IgnoreCase{"none", 1.5f}, IgnoreCase{"pair", 0.5f},
                                           IgnoreCase{"layers", 0.5f}),
                         [](const auto& info) { return std::string(info.param.how); });

// Destroys its object at its first collision report; counts the reports into `enters`, which
// outlives it.
class DestroyOnEnter : public engine::Component {
 public:
  explicit DestroyOnEnter(int* enters) : _enters(enters) {}
  void OnCollisionEnter2D(const Collision2D&) override {
    ++*_enters;
    // Destroying in the first of two reports due in the same step is the point: the second must
    // not reach this component and raise the count.
    GameObject::Destroy(gameObject());
  }

 private:
  int* _enters;
};

TEST_F(ContactReportsTest, DestroyingAnObjectFromItsEnterSkipsItsOtherReports) {
  GameObject* floor = Floor();
  floor->AddComponent<ReportLog>(&journal);
  GameObject* plank = GameObject::Create("plank");  // two feet that land in the same step
  plank->transform().SetPosition({0, 0.6f, 0});
  plank->AddComponent<Rigidbody2D>();
  // The feet are equal in size and height and belong to one body, so they reach the floor together
  // and give two contact pairs.
  for (float x : {-1.0f, 1.0f}) {
    GameObject* foot = GameObject::Create(x < 0 ? "left" : "right", plank);
    foot->transform().SetLocalPosition({x, 0, 0});
    foot->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  }
  int enters = 0;
  plank->AddComponent<DestroyOnEnter>(&enters);
  // Watches the plank without the raw pointer, which must not be used once the object is
  // destroyed.
  const engine::Ref<GameObject> alive(plank);
  driver.RunUntil([&] { return enters > 0; }, 60);
  driver.RunFrames(5);

  EXPECT_EQ(enters, 1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(Count("floor.Enter(left)"), 1);
  EXPECT_EQ(Count("floor.Enter(right)"), 1);
  // The floor still exists, so it is owed the full story: both enters, and an exit for each foot
  // that vanished.
  EXPECT_EQ(Count("floor.Exit(left)"), 1);
  EXPECT_EQ(Count("floor.Exit(right)"), 1);
}

// Removes a sibling component at its first collision report.
class RemoveSiblingOnEnter : public engine::Component {
 public:
  engine::Component* sibling = nullptr;
  void OnCollisionEnter2D(const Collision2D&) override {
    if (sibling) GameObject::Destroy(sibling);
    // Cleared so that the destroy is asked for once; the test also waits on this becoming null.
    sibling = nullptr;
  }
};

TEST_F(ContactReportsTest, AComponentDestroyedByAReportGetsNoMoreReports) {
  Floor();
  GameObject* box = GameObject::Create("box");
  box->transform().SetPosition({0, 0.6f, 0});
  box->AddComponent<Rigidbody2D>();
  box->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  auto* remover = box->AddComponent<RemoveSiblingOnEnter>();
  // Added after the remover. The journal can stay empty only if the remover is called first and
  // the log is then skipped.
  remover->sibling = box->AddComponent<ReportLog>(&journal);
  driver.RunUntil([&] { return remover->sibling == nullptr; }, 60);
  EXPECT_TRUE(journal.empty());  // the log went in the same batch as the report that removed it
}

}  // namespace
