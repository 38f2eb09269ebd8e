// The game headless: autoplay of the shipped levels (game seconds simulated per wall-clock
// second), the cost of one whole frame of the running game with a settled pile on the board
// against raw Box2D stepping a copy of the same bodies, and every frame of filling the container.
//
// Counters of BM_AutoplayLevels/N (levels 1 to N, seed 1, in this process): game_s (game seconds
// played), wall_s, speed = game_s / wall_s (the goal is 500; bench/autoplay_speed gives it beside
// the same levels played a process a level, whose goal is 300), won (levels won, seed 1).
// Counters of BM_FrameWithSettledPile and BM_FramesWhileContainerFills: see there.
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
#include <memory>
#include <optional>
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

/// The running game of level 10 with one physics step a frame, drawing to nowhere, and a
/// PileFill of `count` pieces of level 10's templates (three shapes, eggs, candies and plates)
/// to drop into its container.
struct Container {
  static constexpr int kLevel = 10;

  app::HeadlessGame game{
      nullptr, {}, nullptr, engine::FakeClock::kDefaultStart, engine::Time::kFixedDeltaTime};
  engine::HeadlessDriver& driver = game.driver();
  engine::HeadlessRenderBackend nowhere{game::kReferenceScreen.width,
                                        game::kReferenceScreen.height};
  std::optional<bench::PileFill> fill;

  explicit Container(int count) {
    driver.host().DrawTo(&nowhere);
    app::Options options;
    options.level = kLevel;
    std::string error;
    if (!game.Start(options, bench::ShippedContent(), 64, error)) std::abort();
    driver.RunSeconds(1);  // the level is generated
    fill.emplace(bench::ShippedContent(), kLevel, count);
  }
};

/// One whole frame of the running game (one physics step, the game's components, the interface
/// and drawing to nowhere) with a settled pile of `pieces` pieces on the board, against raw Box2D
/// stepping a copy of the same bodies from the same poses.
///
/// The pile: a Container filled row by row and left to settle; time runs at scale 1 and each
/// frame takes one physics step.
///
/// A settled pile soon sleeps, and a sleeping pile costs Box2D next to nothing: before each
/// frame (untimed) every piece is woken on both sides, so that both solve the whole pile.
///
/// Counters: frame_ms (the whole frame) and its parts update_ms, physics_ms (the fixed step:
/// the engine's sync, the step, reports) and draw_ms; raw_ms (Box2D's step of the copy) and
/// ratio = physics / raw; steps (physics steps a frame), time_scale, pieces; awake and
/// raw_awake (dynamic bodies awake), contacts and raw_contacts (touching solid contacts) after
/// one step of each from the same poses (they must be equal, or the benchmark stops with an
/// error), all_contacts and raw_all_contacts (every contact Box2D keeps, touching or only near:
/// the game's bodies fell into place, and Box2D's boxes of moving bodies grow ahead of them and
/// are not shrunk while they still hold the body, so the game's world keeps more), and pose_gap_mm
/// (the farthest any body of the copy lies from the game's once the timed frames are over: the two
/// solve their contacts in orders of their own, so they drift apart a little). A frame must stay
/// within 16 ms on one core: run it under `taskset -c 0`.
void BM_FrameWithSettledPile(benchmark::State& state) {
  Container container(static_cast<int>(state.range(0)));
  engine::HeadlessDriver& driver = container.driver;
  container.fill->FillAndSettle(driver);
  const std::vector<game::ExplodableMultiObjectHandler*>& pieces = container.fill->pieces();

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
  state.counters["all_contacts"] = world.GetContactCount();
  state.counters["raw_all_contacts"] = raw.world.GetContactCount();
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
    ->Arg(150)
    ->ArgName("pieces")
    ->Unit(benchmark::kMillisecond);

/// Every frame of filling a Container with `pieces` pieces, row after row, and of the pile
/// settling after the last row, timed one by one: the frames a player sees while a full
/// container's pieces fall and land on each other. One benchmark iteration is the whole fill.
///
/// Counters: frames (timed frames), steps (physics steps of them), frame_ms (the mean frame),
/// worst_ms (the slowest frame) and worst_frame (which one), over_16ms (frames over 16 ms); at
/// the slowest frame awake (dynamic bodies awake) and contacts (touching solid contacts); at the
/// end pieces, bodies (in the Box2D world) and end_awake. Run it under `taskset -c 0`.
void BM_FramesWhileContainerFills(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  int frames = 0, steps = 0, worstFrame = 0, over = 0;
  double total = 0, worst = 0;
  WorldCounts atWorst, atEnd;
  int bodies = 0, pieces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto container = std::make_unique<Container>(count);
    engine::HeadlessDriver& driver = container->driver;
    b2World& world = *driver.physics().box2dWorld();
    bench::PileFill& fill = *container->fill;
    const int rowFrames =
        static_cast<int>(std::lround(bench::PileFill::kRowSeconds / engine::Time::kFixedDeltaTime));
    const int settleFrames = static_cast<int>(
        std::lround(bench::PileFill::kSettleSeconds / engine::Time::kFixedDeltaTime));
    state.ResumeTiming();
    for (int frame = 0, quiet = 0; quiet < settleFrames; ++frame) {
      if (!fill.full() && frame % rowFrames == 0) fill.DropRow();
      const auto t0 = std::chrono::steady_clock::now();
      driver.RunFrame();
      const double seconds = Seconds(t0);
      quiet += fill.full() ? 1 : 0;
      ++frames;
      steps += driver.runtime().lastFrameParts().steps;
      total += seconds;
      over += seconds > 0.016 ? 1 : 0;
      if (seconds > worst) {
        worst = seconds;
        worstFrame = frame;
        atWorst = CountsOf(world);
      }
    }
    atEnd = CountsOf(world);
    bodies = world.GetBodyCount();
    pieces = static_cast<int>(fill.pieces().size());
    state.PauseTiming();
    container.reset();
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["frames"] = frames / runs;
  state.counters["steps"] = steps / runs;
  state.counters["frame_ms"] = frames > 0 ? total / frames * 1e3 : 0;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["worst_frame"] = worstFrame;
  state.counters["over_16ms"] = over / runs;
  state.counters["awake"] = atWorst.awake;
  state.counters["contacts"] = atWorst.touching;
  state.counters["pieces"] = pieces;
  state.counters["bodies"] = bodies;
  state.counters["end_awake"] = atEnd.awake;
}
BENCHMARK(BM_FramesWhileContainerFills)
    ->Arg(150)
    ->ArgName("pieces")
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
