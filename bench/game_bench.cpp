// The game headless: autoplay of the shipped levels (game seconds simulated per wall-clock
// second), and the cost of one whole frame of the running game with a settled pile on the board
// against raw Box2D stepping a copy of the same bodies.
//
// Counters of BM_AutoplayLevels/N (levels 1 to N, seed 1, in this process): game_s (game seconds
// played), wall_s, speed = game_s / wall_s (the goal is 500; bench/autoplay_speed gives it beside
// the same levels played a process a level, whose goal is 300), won (levels won, seed 1).
// Counters of BM_FrameWithSettledPile: see there.
#include "app/autoplay.h"
#include "app/game_start.h"
#include "app/headless_game.h"
#include "app/options.h"
#include "bench/settled_pile.h"
#include "engine/host/headless_driver.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/core/board_measures.h"
#include "game/core/content_catalog.h"
#include "game/core/level_controller.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/pieces/physics_related_object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/scenes/game_scene.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <unordered_map>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

/// Levels 1 to the benchmark's argument, seed 1, one after another in this process.
void BM_AutoplayLevels(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  double gameSeconds = 0, wallSeconds = 0;
  int won = 0;
  for (auto _ : state) {
    won = 0;
    for (int level = 1; level <= levels; ++level) {
      app::LevelRun run;
      run.level = level;
      const auto t0 = std::chrono::steady_clock::now();
      const app::LevelReport report = app::PlayLevel(bench::ShippedContent(), run);
      wallSeconds += Seconds(t0);
      gameSeconds += report.seconds;
      won += report.outcome == "win" ? 1 : 0;
    }
  }
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["wall_s"] = wallSeconds / static_cast<double>(state.iterations());
  state.counters["speed"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["won"] = won;
}
BENCHMARK(BM_AutoplayLevels)->Arg(10)->Arg(30)->Unit(benchmark::kSecond)->Iterations(1);

/// A copy of every body of `source` in a world of its own: shapes, filters, materials, poses,
/// velocities, damping and revolute joints. `groupOf` gives a body's piece (bodies of one piece
/// never collide with each other, as the engine's ignored pairs have it).
struct RawCopy {
  b2World world{b2Vec2(0, -9.81f)};

  /// Each body of the source's, by the source's body.
  std::unordered_map<const b2Body*, b2Body*> copies;

  RawCopy(b2World& source, const std::unordered_map<const b2Body*, int>& groupOf) {
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
      b2BodyDef def;
      def.type = b->GetType();
      def.position = b->GetPosition();
      def.angle = b->GetAngle();
      def.linearVelocity = b->GetLinearVelocity();
      def.angularVelocity = b->GetAngularVelocity();
      def.linearDamping = b->GetLinearDamping();
      def.angularDamping = b->GetAngularDamping();
      def.fixedRotation = b->IsFixedRotation();
      def.gravityScale = b->GetGravityScale();
      def.bullet = b->IsBullet();
      def.awake = b->IsAwake();
      def.enabled = b->IsEnabled();
      b2Body* copy = world.CreateBody(&def);
      const auto group = groupOf.find(b);
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        if (group != groupOf.end()) fd.filter.groupIndex = static_cast<int16_t>(-group->second);
        copy->CreateFixture(&fd);
      }
      b2MassData mass;
      b->GetMassData(&mass);
      copy->SetMassData(&mass);
      copies[b] = copy;
    }
    for (b2Joint* j = source.GetJointList(); j; j = j->GetNext()) {
      if (j->GetType() != e_revoluteJoint) continue;
      auto* hinge = static_cast<b2RevoluteJoint*>(j);
      b2RevoluteJointDef jd;
      jd.Initialize(copies[j->GetBodyA()], copies[j->GetBodyB()], j->GetAnchorA());
      jd.enableLimit = hinge->IsLimitEnabled();
      jd.lowerAngle = hinge->GetLowerLimit();
      jd.upperAngle = hinge->GetUpperLimit();
      world.CreateJoint(&jd);
    }
  }

  void Step() {
    world.Step(engine::Time::kFixedDeltaTime, engine::PhysicsWorld::kVelocityIterations,
               engine::PhysicsWorld::kPositionIterations);
  }
};

/// Bodies awake, and touching contacts between solid shapes, in `world`.
struct WorldCounts {
  int awake = 0;
  int touching = 0;
};
WorldCounts CountsOf(b2World& world) {
  WorldCounts counts;
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    counts.awake += b->GetType() == b2_dynamicBody && b->IsAwake() ? 1 : 0;
  }
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    const bool solid = !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor();
    counts.touching += solid && c->IsTouching() ? 1 : 0;
  }
  return counts;
}

/// The farthest any of `bodies` of the copy lies from its original (metres).
double PoseGap(const RawCopy& raw, const std::vector<const b2Body*>& bodies) {
  double gap = 0;
  for (const b2Body* original : bodies) {
    const b2Vec2 d = original->GetPosition() - raw.copies.at(original)->GetPosition();
    gap = std::max(gap, static_cast<double>(d.Length()));
  }
  return gap;
}

/// One whole frame of the running game (one physics step, the game's components, the interface
/// and drawing to nowhere) with a settled pile of `pieces` pieces on the board, against raw Box2D
/// stepping a copy of the same bodies from the same poses.
///
/// The pile: pieces of level 10's templates (three shapes, eggs, candies and plates) dropped in
/// rows, small enough that the pile stays well below the red line, and left to settle. The level
/// is decided (its state is Finish), so nothing bursts and no finger drops pieces; time runs at
/// scale 1 and each frame takes one physics step.
///
/// A settled pile soon sleeps, and a sleeping pile costs Box2D next to nothing: before each
/// frame (untimed) every piece is woken on both sides, so that both solve the whole pile.
///
/// Counters: frame_ms (the whole frame) and its parts update_ms, physics_ms (the fixed step:
/// the engine's sync, the step, reports) and draw_ms; raw_ms (Box2D's step of the copy) and
/// ratio = physics / raw; steps (physics steps a frame), time_scale, pieces; awake and
/// raw_awake (dynamic bodies awake), contacts and raw_contacts (touching solid contacts) after
/// one step of each from the same poses (they must be equal, or the benchmark stops with an
/// error), and pose_gap_mm (the farthest any body of the copy lies from the game's once the timed
/// frames are over: the two solve their contacts in orders of their own, so they drift apart a
/// little).
void BM_FrameWithSettledPile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  constexpr int kLevel = 10;
  // One physics step a frame, as at 50 frames a second.
  app::HeadlessGame game(nullptr, {}, nullptr, engine::FakeClock::kDefaultStart,
                         engine::Time::kFixedDeltaTime);
  engine::HeadlessDriver& driver = game.driver();
  engine::HeadlessRenderBackend nowhere(game::kReferenceScreen.width,
                                        game::kReferenceScreen.height);
  driver.host().DrawTo(&nowhere);
  app::Options options;
  options.level = kLevel;
  std::string error;
  if (!game.Start(options, bench::ShippedContent(), 64, error)) std::abort();
  driver.RunSeconds(1);  // the level is generated
  const std::vector<game::ExplodableMultiObjectHandler*> pieces =
      bench::DropSettledPile(driver, bench::ShippedContent(), kLevel, count);

  // The copy: every body of the game's world, pieces kept apart from themselves by group index.
  std::unordered_map<const b2Body*, int> groupOf;
  std::vector<const b2Body*> pileBodies;
  for (size_t p = 0; p < pieces.size(); ++p) {
    for (game::PhysicsRelatedObjectHandler* part : pieces[p]->GetAllPhysicsRelatedHandlers()) {
      if (!part->Rigidbody()) continue;
      groupOf[part->Rigidbody()->box2dBody()] = static_cast<int>(p) + 1;
      pileBodies.push_back(part->Rigidbody()->box2dBody());
    }
  }
  b2World& world = *driver.physics().box2dWorld();
  RawCopy raw(world, groupOf);
  const auto wakePieces = [&] {
    for (game::ExplodableMultiObjectHandler* piece : pieces) {
      for (game::PhysicsRelatedObjectHandler* part : piece->GetAllPhysicsRelatedHandlers()) {
        engine::Rigidbody2D* body = part->Rigidbody();
        if (!body) continue;
        body->WakeUp();
        raw.copies.at(body->box2dBody())->SetAwake(true);
      }
    }
  };
  // One step each from the very same poses: both then meet the same contacts.
  wakePieces();
  driver.RunFrame();
  raw.Step();
  const WorldCounts gameCounts = CountsOf(world), rawCounts = CountsOf(raw.world);
  if (gameCounts.awake != rawCounts.awake || gameCounts.touching != rawCounts.touching) {
    state.SkipWithError("the copy does not hold the game's pile");
    return;
  }

  std::vector<b2Vec2> before;
  for (const b2Body* b : pileBodies) before.push_back(b->GetPosition());
  double frameSeconds = 0, rawSeconds = 0, updateSeconds = 0, physicsSeconds = 0, drawSeconds = 0;
  int steps = 0;
  for (auto _ : state) {
    wakePieces();
    auto t0 = std::chrono::steady_clock::now();
    driver.RunFrame();
    frameSeconds += Seconds(t0);
    const engine::FrameParts& parts = driver.runtime().lastFrameParts();
    updateSeconds += parts.updates;
    physicsSeconds += parts.fixedSteps;
    drawSeconds += parts.drawing;
    steps += parts.steps;
    t0 = std::chrono::steady_clock::now();
    raw.Step();
    rawSeconds += Seconds(t0);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frameSeconds / frames * 1e3;
  state.counters["update_ms"] = updateSeconds / frames * 1e3;
  state.counters["physics_ms"] = physicsSeconds / frames * 1e3;
  state.counters["draw_ms"] = drawSeconds / frames * 1e3;
  state.counters["raw_ms"] = rawSeconds / frames * 1e3;
  state.counters["ratio"] = rawSeconds > 0 ? physicsSeconds / rawSeconds : 0;
  state.counters["steps"] = steps / frames;
  state.counters["time_scale"] = engine::Time::TimeScale();
  state.counters["pieces"] = static_cast<double>(
      game::CircleSlotManager::Instance->activeExplodableMultiObjectHandlers.size());
  state.counters["awake"] = gameCounts.awake;
  state.counters["raw_awake"] = rawCounts.awake;
  state.counters["contacts"] = gameCounts.touching;
  state.counters["raw_contacts"] = rawCounts.touching;
  state.counters["pose_gap_mm"] = PoseGap(raw, pileBodies) * 1e3;
  double drift = 0;
  for (std::size_t i = 0; i < pileBodies.size(); ++i) {
    drift =
        std::max(drift, static_cast<double>((pileBodies[i]->GetPosition() - before[i]).Length()));
  }
  state.counters["drift_mm"] = drift * 1e3;
}
BENCHMARK(BM_FrameWithSettledPile)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->ArgName("pieces")
    ->Unit(benchmark::kMillisecond);

}  // namespace
