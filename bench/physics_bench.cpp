// Step cost of a settled pile of three-ring pieces in a walled container: our PhysicsWorld step
// through the engine against raw Box2D building the same bodies from the same decomposition. The
// engine drops the pieces and settles them for 6 s; the engine and raw Box2D then both build that
// pile afresh at its poses, step 2 s more, and take the measured steps alternately.
//
// Counters: engine_ms and raw_ms per step, ratio = engine / raw; awake bodies and touching
// contacts (with the share between rings of one piece) in the engine's world after settling.
// Variants: "free" (loose rings; inner rings rest in their outer ring's hole) and "pinned" (the
// inner rings hinged at the outer ring's centre with clearance, and every same-piece pair
// ignored, so those pairs stay out of the narrow phase; raw Box2D uses revolute joints and a
// negative group index for the same).
#include "engine/host/headless_driver.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kHalfWidth = 2.7f;  // a 5.4 m wide container
constexpr float kWallHeight = 9.0f;
constexpr float kRadii[3] = {0.45f, 0.33f, 0.21f};
constexpr float kBand = 0.1f;
constexpr int kOutlinePoints = 16;
constexpr float kRingMass = 0.2f;
constexpr float kFriction = 0.4f;    // the engine's default material
constexpr int kSettleSteps = 300;    // 6 s
constexpr int kResettleSteps = 100;  // 2 s
constexpr int kColumns = 5;

struct Shapes {
  std::vector<engine::ConvexPiece> pieces[3];
  std::vector<std::vector<Vector2>> paths[3];
};

const Shapes& RingShapes() {
  static const Shapes shapes = [] {
    Shapes s;
    for (int i = 0; i < 3; ++i) {
      s.paths[i] = {engine::RegularOutline(kOutlinePoints, kRadii[i]),
                    engine::RegularOutline(kOutlinePoints, kRadii[i] - kBand)};
      s.pieces[i] = engine::DecomposePolygon(s.paths[i]).pieces;
    }
    return s;
  }();
  return shapes;
}

/// Where piece `i` starts: columns across the container, rows upwards, a little jitter.
Vector2 SpawnPoint(int i) {
  std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u;
  const float jitter = static_cast<float>(h >> 16 & 0xFF) / 255.0f * 0.1f - 0.05f;
  return {-2.1f + 1.05f * static_cast<float>(i % kColumns) + jitter,
          0.6f + 1.0f * static_cast<float>(i / kColumns)};
}

float WallHeight(int pieces) {
  return std::max(kWallHeight, SpawnPoint(pieces - 1).y + 1.0f);  // the top rows start above 9 m
}

/// A ring body's state, to build a scene at a settled pile's poses.
struct Pose {
  b2Vec2 position;
  float angle;
  b2Vec2 velocity;
  float angularVelocity;
};

// ---- the engine ----

struct EngineScene {
  engine::HeadlessDriver driver{
      {.frameSeconds = engine::Time::kFixedDeltaTime}};  // one physics step a frame
  std::vector<b2Body*> rings;
  std::vector<int> pieceOf;

  /// Rings at their spawn points, or at `poses` (three a piece) when given.
  EngineScene(int pieces, bool pinned, bool continuous, const std::vector<Pose>* poses = nullptr) {
    auto wall = [](Vector2 at, Vector2 size) {
      GameObject* o = GameObject::Create("wall");
      o->transform().SetPosition(at);
      o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    };
    const float height = WallHeight(pieces);
    wall({0, -0.5f}, {2 * kHalfWidth + 2, 1});
    wall({-kHalfWidth - 0.5f, height / 2}, {1, height});
    wall({kHalfWidth + 0.5f, height / 2}, {1, height});
    const Shapes& shapes = RingShapes();
    std::vector<engine::Rigidbody2D*> bodies;
    for (int p = 0; p < pieces; ++p) {
      std::vector<engine::Rigidbody2D*> piece;
      std::vector<engine::Collider2D*> colliders;
      for (int i = 0; i < 3; ++i) {
        GameObject* o = GameObject::Create("ring");
        o->transform().SetPosition(SpawnPoint(p));
        const Pose* pose = poses ? &(*poses)[static_cast<std::size_t>(3 * p + i)] : nullptr;
        if (pose) {
          o->transform().SetPosition({pose->position.x, pose->position.y});
          o->transform().SetRotation(
              engine::Quaternion::AngleAxis(pose->angle * engine::kRad2Deg, {0, 0, 1}));
        }
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        if (pose) {
          rb->SetVelocity({pose->velocity.x, pose->velocity.y});
          rb->SetAngularVelocity(pose->angularVelocity * engine::kRad2Deg);
        }
        rb->SetMass(kRingMass);
        if (continuous) rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        auto* poly = o->AddComponent<engine::PolygonCollider2D>();
        poly->SetPath(0, shapes.paths[i][0]);
        poly->SetPath(1, shapes.paths[i][1]);
        piece.push_back(rb);
        colliders.push_back(poly);
      }
      if (pinned) {
        for (int i = 1; i < 3; ++i) {
          piece[static_cast<std::size_t>(i)]
              ->gameObject()
              ->AddComponent<engine::HingeJoint2D>()
              ->SetConnectedBody(piece[0]);
        }
        for (int a = 0; a < 3; ++a) {
          for (int b = a + 1; b < 3; ++b) {
            engine::Physics2D::IgnoreCollision(colliders[static_cast<std::size_t>(a)],
                                               colliders[static_cast<std::size_t>(b)]);
          }
        }
      }
      for (auto* rb : piece) {
        bodies.push_back(rb);
        pieceOf.push_back(p);
      }
    }
    driver.RunFrame();
    for (auto* rb : bodies) rings.push_back(rb->box2dBody());
  }

  void Step() { driver.RunFrame(); }
};

// ---- raw Box2D ----

struct RawScene {
  b2World world{b2Vec2(0, -9.81f)};

  /// The same container and bodies, at `poses`.
  RawScene(int pieces, bool pinned, const std::vector<Pose>& poses) {
    auto wall = [&](Vector2 at, Vector2 size) {
      b2BodyDef def;
      def.position.Set(at.x, at.y);
      b2PolygonShape box;
      box.SetAsBox(size.x / 2, size.y / 2);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.friction = kFriction;
      world.CreateBody(&def)->CreateFixture(&fd);
    };
    const float height = WallHeight(pieces);
    wall({0, -0.5f}, {2 * kHalfWidth + 2, 1});
    wall({-kHalfWidth - 0.5f, height / 2}, {1, height});
    wall({kHalfWidth + 0.5f, height / 2}, {1, height});
    const Shapes& shapes = RingShapes();
    for (int p = 0; p < pieces; ++p) {
      b2Body* piece[3];
      for (int i = 0; i < 3; ++i) {
        const Pose& pose = poses[static_cast<std::size_t>(3 * p + i)];
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = pose.position;
        def.angle = pose.angle;
        def.linearVelocity = pose.velocity;
        def.angularVelocity = pose.angularVelocity;
        b2Body* body = world.CreateBody(&def);
        float area = 0;
        std::vector<b2PolygonShape> polys;
        for (const auto& piece : shapes.pieces[i]) {
          b2Vec2 v[b2_maxPolygonVertices];
          for (std::size_t k = 0; k < piece.vertices.size(); ++k) {
            v[k].Set(piece.vertices[k].x, piece.vertices[k].y);
          }
          b2PolygonShape s;
          s.Set(v, static_cast<int>(piece.vertices.size()));
          b2MassData md;
          s.ComputeMass(&md, 1);
          area += md.mass;
          polys.push_back(s);
        }
        for (const auto& s : polys) {
          b2FixtureDef fd;
          fd.shape = &s;
          fd.density = kRingMass / area;  // the same mass and inertia as the engine's
          fd.friction = kFriction;
          if (pinned) fd.filter.groupIndex = static_cast<int16_t>(-(p + 1));
          body->CreateFixture(&fd);
        }
        piece[i] = body;
      }
      if (pinned) {
        for (int i = 1; i < 3; ++i) {
          b2RevoluteJointDef jd;
          jd.Initialize(piece[0], piece[i], piece[i]->GetPosition());
          world.CreateJoint(&jd);
        }
      }
    }
  }

  void Step() {
    world.Step(engine::Time::kFixedDeltaTime, engine::PhysicsWorld::kVelocityIterations,
               engine::PhysicsWorld::kPositionIterations);
  }
};

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_SettledPileStep(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  const bool pinned = state.range(1) != 0;
  const bool continuous = state.range(2) != 0;
  state.SetLabel(std::string(pinned ? "pinned, same-piece pairs ignored" : "free rings") +
                 (continuous ? "" : ", engine bodies discrete"));
  // The engine drops and settles the pile; then the engine and raw Box2D both build it afresh
  // at those poses (so their broad phases start alike) and settle on a little.
  std::vector<Pose> poses;
  {
    EngineScene settling(pieces, pinned, true);
    for (int i = 0; i < kSettleSteps; ++i) settling.Step();
    for (const b2Body* b : settling.rings) {
      poses.push_back(
          {b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(), b->GetAngularVelocity()});
    }
  }
  EngineScene engineScene(pieces, pinned, continuous, &poses);
  RawScene raw(pieces, pinned, poses);
  for (int i = 0; i < kResettleSteps; ++i) {
    engineScene.Step();
    raw.Step();
  }

  double engineSeconds = 0, rawSeconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engineScene.Step();
    engineSeconds += Seconds(t0);
    t0 = std::chrono::steady_clock::now();
    raw.Step();
    rawSeconds += Seconds(t0);
  }

  const double steps = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engineSeconds / steps * 1e3;
  state.counters["raw_ms"] = rawSeconds / steps * 1e3;
  state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;

  int awake = 0;
  for (b2Body* b : engineScene.rings) awake += b->IsAwake() ? 1 : 0;
  int touching = 0, samePiece = 0;
  auto pieceOf = [&](const b2Body* b) {
    for (std::size_t i = 0; i < engineScene.rings.size(); ++i) {
      if (engineScene.rings[i] == b) return engineScene.pieceOf[i];
    }
    return -1;
  };
  b2World* world = engineScene.driver.physics().box2dWorld();
  for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    ++touching;
    const int a = pieceOf(c->GetFixtureA()->GetBody());
    if (a >= 0 && a == pieceOf(c->GetFixtureB()->GetBody())) ++samePiece;
  }
  state.counters["awake"] = awake;
  int rawContacts = 0;
  for (b2Contact* c = raw.world.GetContactList(); c; c = c->GetNext()) ++rawContacts;
  state.counters["contacts"] = world->GetContactCount();
  state.counters["raw_contacts"] = rawContacts;
  state.counters["touching"] = touching;
  state.counters["same_piece"] = touching > 0 ? static_cast<double>(samePiece) / touching : 0;
}
BENCHMARK(BM_SettledPileStep)
    ->ArgsProduct({{20, 60, 120}, {0, 1}, {1}})
    ->Args({120, 0, 0})
    ->Args({120, 1, 0})
    ->ArgNames({"pieces", "pinned", "continuous"})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
