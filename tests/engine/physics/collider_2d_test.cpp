/*
 * Exercises the 2D colliders in a running headless engine: how they attach to a body, how their
 * shapes are built, rebuilt or refused, and what overlap tests, rays and casts find. A test builds
 * a small scene, changes transforms or outlines, and then steps, syncs or queries directly before
 * comparing with numbers worked out from the geometry. Some reads follow a transform change with
 * no sync between, so they also check that the read sees the new pose. The fixture sends the
 * engine's error lines into one vector shared by the tests, which is how a refused outline is
 * observed.
 */
#include "engine/core/log.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "tests/engine/physics/physics_test.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Physics2D;
using engine::PolygonCollider2D;
using engine::Rigidbody2D;
using physics_test::GameObject;
using physics_test::PhysicsTest;
using physics_test::Vector2;
using physics_test::Vector3;

// Kept at file level because the log sink is a plain function and has no object in which to keep
// state. It outlives each test, hence the clearing in SetUp.
std::vector<std::string> gColliderErrors;
void CaptureColliderErrors(engine::LogLevel level, std::string_view line) {
  // Other levels are dropped, so the exact error counts below are not upset by warnings or
  // information lines.
  if (level == engine::LogLevel::Error) gColliderErrors.emplace_back(line);
}

class Collider2DTest : public PhysicsTest {
 protected:
  void SetUp() override {
    gColliderErrors.clear();
    engine::Log::SetSink(&CaptureColliderErrors);
  }
  // Replaces the capture function, so that errors logged after this test do not land in the shared
  // vector.
  void TearDown() override { engine::Log::SetSink(nullptr); }

  // Reads the world bounds once and compares centre and full size, not half extents, to within a
  // millimetre.
  static void ExpectBounds(const Collider2D* c, Vector2 center, Vector2 size) {
    const engine::Bounds2D b = c->bounds();
    EXPECT_NEAR(b.center().x, center.x, 1e-3f);
    EXPECT_NEAR(b.center().y, center.y, 1e-3f);
    EXPECT_NEAR(b.size().x, size.x, 1e-3f);
    EXPECT_NEAR(b.size().y, size.y, 1e-3f);
  }
};

TEST_F(Collider2DTest, CollidersOnChildrenShareTheParentsBodyAtTheirPose) {
  GameObject* cart = GameObject::Create("cart");
  auto* rb = cart->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  GameObject* left = GameObject::Create("left", cart);
  left->transform().SetLocalPosition({-1, 0, 0});
  auto* leftBox = left->AddComponent<BoxCollider2D>();
  GameObject* right = GameObject::Create("right", cart);
  right->transform().SetLocalPosition({1, 0, 0});
  // A quarter turn swaps the extents: the box below is 2 by 0.5 in its own frame, so its world
  // bounds must be 0.5 wide and 2 high.
  right->transform().SetLocalEulerAngles({0, 0, 90});
  auto* rightBox = right->AddComponent<BoxCollider2D>();
  rightBox->SetSize({2, 0.5f});
  auto* capsule = cart->AddComponent<engine::CapsuleCollider2D>();
  capsule->SetSize({0.5f, 1.5f});

  physics().SyncTransforms();  // shapes are built at the next step or query
  EXPECT_EQ(leftBox->attachedRigidbody(), rb);
  EXPECT_EQ(rightBox->attachedRigidbody(), rb);
  int fixtures = 0;
  // Box2D keeps a body's fixtures in a linked list. Walking the parent's list shows that the
  // children's shapes are really on this body, which attachedRigidbody() alone would not prove.
  for (b2Fixture* f = rb->box2dBody()->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
  EXPECT_EQ(fixtures, 2 + 3);  // two boxes, and a capsule of a box and two circles
  ExpectBounds(leftBox, {-1, 0}, {1, 1});
  ExpectBounds(rightBox, {1, 0}, {0.5f, 2});
  ExpectBounds(capsule, {0, 0}, {0.5f, 1.5f});

  // The cart grows: the children's shapes and places scale with it.
  cart->transform().SetLocalScale({2, 2, 1});
  // There is no sync or step after the scaling, so bounds() has to reflect it by itself. The left
  // box moves from -1 to -1 * 2 = -2 and grows to 2 by 2; the turned one goes from 0.5 by 2 to 1
  // by 4.
  ExpectBounds(leftBox, {-2, 0}, {2, 2});
  ExpectBounds(rightBox, {2, 0}, {1, 4});

  // A collider with no rigid body anywhere above it is static, on a body of its own.
  GameObject* post = GameObject::Create("post");
  auto* postBox = post->AddComponent<BoxCollider2D>();
  // Null means only that no Rigidbody2D component was found; the collider still has its shape, as
  // the next check shows.
  EXPECT_EQ(postBox->attachedRigidbody(), nullptr);
  EXPECT_EQ(postBox->shapeCount(), 1);
}

TEST_F(Collider2DTest, ABadOutlineIsRefusedWithOneErrorAndNoShape) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<Vector2> path;
  };
  // In the first outline the edge (0,0)-(1,1) meets the edge (1,0)-(0,1) at (0.5, 0.5). The second
  // encloses no area, and the third has one unusable coordinate.
  const Case cases[] = {
      {"crossing", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
      {"two points", {{0, 0}, {1, 0}}},
      {"not a number", {{0, 0}, {1, 0}, {nan, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gColliderErrors.clear();
    GameObject* o = GameObject::Create(std::string("bad ") + c.name);
    // Each case gets its own named object, because the error text is searched for that name below.
    o->AddComponent<Rigidbody2D>();
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, c.path);
    // Several steps rather than one, so that an error repeated at every step would show up as a
    // count above one.
    Steps(3);
    EXPECT_EQ(poly->shapeCount(), 0);
    // Fatal on purpose: the next line reads element 0, which must exist.
    ASSERT_EQ(gColliderErrors.size(), 1u);
    EXPECT_NE(gColliderErrors[0].find(o->name()), std::string::npos) << gColliderErrors[0];
    EXPECT_FALSE(poly->outlineError().empty());

    poly->SetPath(0, engine::RegularOutline(8, 0.5f));  // a good outline takes its place
    // Asked without a step between, so the replacement outline has to give shapes by the time the
    // count is read. The error count stays at one because the good outline adds none.
    EXPECT_GT(poly->shapeCount(), 0);
    EXPECT_EQ(gColliderErrors.size(), 1u);
  }
}

TEST_F(Collider2DTest, AHeldPieceGrowingFromTinyRebuildsItsShapesAndKeepsItsMass) {
  GameObject* held = GameObject::Create("held");
  // At this scale the 0.1 m band is 1 mm thick, thinner than Box2D's linear slop of 5 mm.
  held->transform().SetLocalScale({0.01f, 0.01f, 1});
  auto* rb = held->AddComponent<Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  rb->SetMass(0.3f);
  auto* ring = held->AddComponent<PolygonCollider2D>();
  ring->SetIsTrigger(true);
  const auto paths = PhysicsTest::RingPaths(0.45f);
  ring->SetPath(0, paths[0]);
  ring->SetPath(1, paths[1]);
  // The number of convex parts the ring is split into. It serves as the target: at full size each
  // part must have its own shape.
  const int pieces = static_cast<int>(ring->pieces().size());
  ASSERT_GT(pieces, 0);

  Steps(1);
  EXPECT_EQ(ring->shapeCount(), 0);  // far too small for Box2D: left out, nothing aborts
  int last = 0;
  for (int frame = 1; frame <= 40; ++frame) {
    // Linear growth from 0.01 to 0.85: frame 20 gives 0.01 + 0.84 * 0.5 = 0.43, and frame 40 gives
    // 0.85.
    const float s = 0.01f + (0.85f - 0.01f) * frame / 40.0f;
    held->transform().SetLocalScale({s, s, 1});
    driver.RunFrame();
    // Parts may become large enough at different frames, so the count may rise in stages, but a
    // part once present must not drop out as the ring grows.
    EXPECT_GE(ring->shapeCount(), last);
    last = ring->shapeCount();
    // The mass was set explicitly, so it must not follow the area of shapes that are rebuilt
    // during the growth.
    EXPECT_FLOAT_EQ(rb->mass(), 0.3f);
  }
  EXPECT_EQ(ring->shapeCount(), pieces);
  EXPECT_NEAR(ring->bounds().size().x, 2 * 0.45f * 0.85f, 0.01f);
  EXPECT_TRUE(ring->outlineError().empty());

  // Let go: a dynamic solid ring of the mass the code set.
  ring->SetIsTrigger(false);
  rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  Steps(1);
  // Asks the Box2D body itself, since the component could report the set mass while the simulation
  // used another.
  EXPECT_FLOAT_EQ(rb->box2dBody()->GetMass(), 0.3f);
  EXPECT_EQ(ring->shapeCount(), pieces);
}

TEST_F(Collider2DTest, QueriesTestExactShapesAndLeaveOutTriggersAndMaskedLayers) {
  GameObject* crate = GameObject::Create("crate");
  auto* crateBox = crate->AddComponent<BoxCollider2D>();  // corners at +-0.5
  GameObject* ball = GameObject::Create("ball");
  ball->SetLayer(3);
  // The ball's bounds start at 0.45, inside the crate's 0.5, but the corner (0.5, 0.5) is 0.3 *
  // sqrt(2) = 0.42 from the centre, beyond the 0.35 radius. At 0.7 that distance is 0.28 and they
  // overlap.
  ball->transform().SetPosition({0.8f, 0.8f, 0});  // its box overlaps the crate's; it does not
  auto* ballCircle = ball->AddComponent<CircleCollider2D>();
  ballCircle->SetRadius(0.35f);
  GameObject* zone = GameObject::Create("zone");
  zone->transform().SetPosition({-2, 0, 0});
  auto* zoneBox = zone->AddComponent<BoxCollider2D>();
  zoneBox->SetSize({1.5f, 3});
  zoneBox->SetIsTrigger(true);

  std::vector<Collider2D*> found;
  EXPECT_EQ(Physics2D::OverlapCollider(crateBox, {}, found), 0);
  ball->transform().SetPosition({0.7f, 0.7f, 0});  // now the circle reaches the corner
  EXPECT_EQ(Physics2D::OverlapCollider(crateBox, {}, found), 1);
  EXPECT_EQ(found, std::vector<Collider2D*>{ballCircle});
  engine::ContactFilter2D noLayer3;
  noLayer3.useLayerMask = true;
  // Every bit but bit 3 is set, so the ball's layer is the one left out.
  noLayer3.layerMask = ~(1 << 3);
  EXPECT_EQ(Physics2D::OverlapCollider(crateBox, noLayer3, found), 0);

  // The crate now spans x from -1.5 to -0.5 and the zone from -2.75 to -1.25, so they share a
  // strip 0.25 m wide.
  crate->transform().SetPosition({-1, 0, 0});  // half into the trigger zone
  EXPECT_EQ(Physics2D::OverlapCollider(crateBox, {}, found), 0);
  engine::ContactFilter2D triggers;
  triggers.useTriggers = true;
  EXPECT_EQ(Physics2D::OverlapCollider(crateBox, triggers, found), 1);
  EXPECT_EQ(found, std::vector<Collider2D*>{zoneBox});

  // The ray passes through the trigger zone and stops at the crate's left face.
  const engine::RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, crateBox);
  EXPECT_NEAR(hit.point.x, -1.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  // Three metres from x = -5 ends at -2, inside the trigger zone but short of the crate's face at
  // -1.5.
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 3.0f));
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, Physics2D::kInfinity, ~1))
      << "the crate's layer 0 is masked out";

  EXPECT_EQ(Physics2D::OverlapPoint({-1, 0}), crateBox);
  EXPECT_EQ(Physics2D::OverlapPoint({-2.5f, 1.2f}), nullptr) << "only the trigger is there";
  crate->transform().SetPosition({0.2f, 0.2f, 0});
  // Whole vectors are compared, so this fixes the order of the results as well as their content.
  // The point lies in the crate, which spans -0.3 to 0.7, and 0.14 m from the ball's centre.
  const std::vector<Collider2D*> both{crateBox, ballCircle};
  EXPECT_EQ(Physics2D::OverlapPointAll({0.6f, 0.6f}), both);
  EXPECT_TRUE(ballCircle->OverlapPoint({0.6f, 0.6f}));
  EXPECT_TRUE(crateBox->Distance(ballCircle).isOverlapped);
}

TEST_F(Collider2DTest, ACastStopsAtTheFirstSurfaceOnTheWay) {
  Floor();                                          // top at y = 0
  Rigidbody2D* crate = Box("crate", {1.5f, 0.5f});  // resting, top at y = 1
  GameObject* post = GameObject::Create("post");    // a round post, top at y = 2
  post->transform().SetPosition({-1.5f, 1.6f, 0});
  auto* postCircle = post->AddComponent<CircleCollider2D>();
  postCircle->SetRadius(0.4f);

  // A ring held as a trigger on a static body, with a second collider of its own body below it.
  GameObject* held = GameObject::Create("held");
  held->transform().SetPosition({0, 4, 0});
  held->AddComponent<Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  auto* ring = held->AddComponent<PolygonCollider2D>();
  const auto paths = RingPaths(0.45f);
  for (int i = 0; i < 2; ++i) ring->SetPath(i, paths[static_cast<std::size_t>(i)]);
  ring->SetIsTrigger(true);
  GameObject* tail = GameObject::Create("tail", held);
  tail->transform().SetLocalPosition({0, -0.8f, 0});
  // This box sits right under the ring, its top about 0.25 m below the ring's lowest point. If a
  // cast counted colliders of its own body, every case below would stop there.
  tail->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  Physics2D::SyncTransforms();  // the cast itself does not
  // Measured once, about 3.55. It stays valid for all cases because they move the ring sideways
  // and keep its height at 4.
  const float bottom = ring->bounds().min.y;

  struct Case {
    const char* name;
    float x;
    const Collider2D* collider;
    // A negative value is a marker, not a height: it selects the checks for the round post.
    float surfaceY;  // where the ring's lowest point stops
    float normalX;
  };
  const Case cases[] = {
      {"over the crate", 1.5f, crate->GetComponent<BoxCollider2D>(), 1, 0},
      {"over the floor", 0, nullptr, 0, 0},
      {"on the post's side", -1.0f, postCircle, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    held->transform().SetPosition({c.x, 4, 0});
    const engine::RaycastHit2D hit = ring->Cast({0, -1});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(ring->attachedRigidbody()->box2dBody()->GetPosition().x, 0)
        << "it casts from the transform and leaves the body for the next step to move";
    // The floor case carries no collider, so it is recognised by the height of its surface alone.
    if (c.collider) {
      EXPECT_EQ(hit.collider, c.collider);
    }
    if (c.surfaceY >= 0) {
      // The lowest point after travelling the reported distance: over the crate about 3.55 - 2.55
      // = 1.
      EXPECT_NEAR(bottom - hit.distance, c.surfaceY, 0.01f);
      EXPECT_NEAR(hit.point.y, c.surfaceY, 0.01f);
      EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    } else {
      // The ring's rim meets the post's shoulder: the point lies on the post, facing the ring.
      EXPECT_NEAR(Vector2::Distance(hit.point, {-1.5f, 1.6f}), 0.4f, 1e-3f);
      // The centres are 0.5 m apart in x and touch at 0.45 + 0.4 = 0.85 m. For true circles the
      // normal is then about (0.59, 0.81), so both parts are clearly positive.
      EXPECT_GT(hit.normal.x, 0.1f);
      EXPECT_GT(hit.normal.y, 0.1f);
      EXPECT_GT(bottom - hit.distance, 1.6f) << "stops above the post's top, on its side";
    }
    EXPECT_NEAR(hit.fraction * 1e4f, hit.distance, 1e-2f) << "an endless cast reaches 1e4 m";
  }

  held->transform().SetPosition({1.5f, 4, 0});
  EXPECT_FALSE(ring->Cast({0, -1}, 2.0f)) << "the crate lies 2.45 m below";
  // The fraction is relative to the length asked for: about 2.55 / 3 = 0.85.
  EXPECT_NEAR(ring->Cast({0, -1}, 3.0f).fraction, (bottom - 1) / 3.0f, 0.01f);

  // What the cast passes by: a trigger, a masked layer, an ignored pair.
  GameObject* zone = GameObject::Create("zone");
  // The zone fills y from 2.25 to 2.75, between the ring and the crate, so whichever is reported
  // shows whether triggers were counted.
  zone->transform().SetPosition({1.5f, 2.5f, 0});
  auto* zoneBox = zone->AddComponent<BoxCollider2D>();
  zoneBox->SetSize({2, 0.5f});
  zoneBox->SetIsTrigger(true);
  Physics2D::SyncTransforms();
  EXPECT_EQ(ring->Cast({0, -1}).collider, crate->GetComponent<BoxCollider2D>());
  engine::ContactFilter2D triggers;
  triggers.useTriggers = true;
  EXPECT_EQ(ring->Cast({0, -1}, Physics2D::kInfinity, triggers).collider, zoneBox);
  crate->gameObject()->SetLayer(3);
  Physics2D::SyncTransforms();
  engine::ContactFilter2D noLayer3;
  noLayer3.useLayerMask = true;
  noLayer3.layerMask = ~(1 << 3);
  // Checks only that the crate is passed by; what lies further down may still be hit.
  EXPECT_NE(ring->Cast({0, -1}, Physics2D::kInfinity, noLayer3).collider,
            crate->GetComponent<BoxCollider2D>());
  Physics2D::IgnoreCollision(ring, crate->GetComponent<BoxCollider2D>());
  EXPECT_NE(ring->Cast({0, -1}).collider, crate->GetComponent<BoxCollider2D>());

  // Resting on the floor, it cannot move down at all.
  held->transform().SetPosition({0, 0.45f, 0});
  // Starting in contact must still give a hit, with distance zero, rather than a miss that would
  // let the caller move the ring into the floor.
  const engine::RaycastHit2D resting = ring->Cast({0, -1});
  ASSERT_TRUE(resting);
  EXPECT_NEAR(resting.distance, 0, 0.01f);
}

}  // namespace
