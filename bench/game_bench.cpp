// The game headless: autoplay of every shipped level (game seconds simulated per wall-clock
// second), and the cost of one whole frame with 30 pieces on the board against a raw Box2D step
// of the same bodies.
//
// Counters of BM_AutoplayLevels: game_s (game seconds played), wall_s, speed = game_s / wall_s
// (the first aim is 100, the goal 500), won (levels won of the ten, seed 1).
// Counters of BM_FrameWith30Pieces: frame_ms (a whole engine frame: physics, game components,
// interface, headless drawing), raw_ms (raw Box2D stepping a copy of the same bodies, shapes and
// joints, pieces kept apart from themselves by group index), ratio = frame / raw, pieces.
#include "app/autoplay.h"
#include "app/game_start.h"
#include "app/headless_game.h"
#include "app/options.h"
#include "engine/host/headless_driver.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/core/content_catalog.h"
#include "game/core/level_controller.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/pieces/physics_related_object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/scenes/game_scene.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <iostream>
#include <unordered_map>
#include <vector>

namespace {

const game::ContentCatalog& Content() {
  static const game::ContentCatalog content = [] {
    game::ContentCatalog c;
    if (!app::LoadGameContent(c, std::cerr)) std::abort();
    return c;
  }();
  return content;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_AutoplayLevels(benchmark::State& state) {
  const int levels = static_cast<int>(Content().levels().size());
  double gameSeconds = 0, wallSeconds = 0;
  int won = 0;
  for (auto _ : state) {
    won = 0;
    for (int level = 1; level <= levels; ++level) {
      app::LevelRun run;
      run.level = level;
      const auto t0 = std::chrono::steady_clock::now();
      const app::LevelReport report = app::PlayLevel(Content(), run);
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
BENCHMARK(BM_AutoplayLevels)->Unit(benchmark::kSecond)->Iterations(1);

/// A copy of every body of `source` in a world of its own: shapes, filters, materials, poses,
/// velocities and revolute joints. `groupOf` gives a body's piece (bodies of one piece never
/// collide with each other, as the engine's ignored pairs have it).
struct RawCopy {
  b2World world{b2Vec2(0, -9.81f)};

  RawCopy(b2World& source, const std::unordered_map<const b2Body*, int>& groupOf) {
    std::unordered_map<const b2Body*, b2Body*> copies;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
      b2BodyDef def;
      def.type = b->GetType();
      def.position = b->GetPosition();
      def.angle = b->GetAngle();
      def.linearVelocity = b->GetLinearVelocity();
      def.angularVelocity = b->GetAngularVelocity();
      def.linearDamping = b->GetLinearDamping();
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

void BM_FrameWith30Pieces(benchmark::State& state) {
  constexpr int kPieces = 30;
  constexpr int kLevel = 10;  // three shapes, eggs, candies and plates
  // One physics step a frame, as at 50 frames a second.
  app::HeadlessGame game(nullptr, {}, nullptr, engine::FakeClock::kDefaultStart,
                         engine::Time::kFixedDeltaTime);
  engine::HeadlessDriver& driver = game.driver();
  engine::HeadlessRenderBackend nowhere(game::kReferenceScreen.width,
                                        game::kReferenceScreen.height);
  engine::RenderSystem render(driver.runtime(), &nowhere);
  app::Options options;
  options.level = kLevel;
  std::string error;
  if (!game.Start(options, Content(), 64, error)) std::abort();
  driver.RunSeconds(1);  // the level is generated

  // Thirty pieces of the level's templates dropped in rows, left to settle. The level is over,
  // so nothing bursts and the board stays full.
  game::LevelController::instance->currentGameState = game::GameStates::Finish;
  game::ObjectPooling* pools = game::ObjectPooling::instance;
  const int templates =
      static_cast<int>(Content().levels()[kLevel - 1].levelData.LevelPrefabs.size());
  std::unordered_map<const b2Body*, int> groupOf;
  std::vector<game::ExplodableMultiObjectHandler*> pieces;
  for (int i = 0; i < kPieces; ++i) {
    game::ExplodableMultiObjectHandler* piece = pools->GetMultiObjectHandler(i % templates);
    piece->gameObject()->SetParent(nullptr, true);
    piece->transform().SetPosition({-1.5f + static_cast<float>(i % 4), 4.5f + 1.2f * (i / 4), 0});
    piece->transform().SetLocalScale({0.85f, 0.85f, 1});
    piece->gameObject()->SetActive(true);
    piece->OnMouseButtonUp();
    pieces.push_back(piece);
    driver.RunSeconds(0.3);
  }
  driver.RunSeconds(8);
  for (size_t p = 0; p < pieces.size(); ++p) {
    for (game::PhysicsRelatedObjectHandler* part : pieces[p]->GetAllPhysicsRelatedHandlers()) {
      if (part->Rigidbody()) groupOf[part->Rigidbody()->box2dBody()] = static_cast<int>(p) + 1;
    }
  }
  RawCopy raw(*driver.physics().box2dWorld(), groupOf);

  double frameSeconds = 0, rawSeconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    driver.RunFrame();
    frameSeconds += Seconds(t0);
    t0 = std::chrono::steady_clock::now();
    raw.Step();
    rawSeconds += Seconds(t0);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frameSeconds / frames * 1e3;
  state.counters["raw_ms"] = rawSeconds / frames * 1e3;
  state.counters["ratio"] = rawSeconds > 0 ? frameSeconds / rawSeconds : 0;
  state.counters["pieces"] = static_cast<double>(
      game::CircleSlotManager::Instance->activeExplodableMultiObjectHandlers.size());
}
BENCHMARK(BM_FrameWith30Pieces)->Unit(benchmark::kMillisecond);

}  // namespace
