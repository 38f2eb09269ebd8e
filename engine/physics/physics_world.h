#pragma once

#include "engine/core/math.h"
#include "engine/runtime/engine_system.h"

#include <cstdint>
#include <memory>

class b2World;

namespace engine {

class Runtime;

namespace detail {
class WorldImpl;
}

/// The 2D physics of a running engine, over Box2D: one world whose bodies, shapes and joints
/// follow the scene's Rigidbody2D, Collider2D and Joint2D components. It registers itself with
/// its runtime and is that engine's world (`EngineContext::physics()`); each fixed step it
///   1. moves bodies to transforms set by code (static and kinematic bodies, and any body whose
///      transform changed since the last step), rebuilds shapes whose scale or outline changed,
///      and makes or breaks joints;
///   2. steps Box2D (the fixed step, 8 velocity and 3 position iterations);
///   3. writes the pose of every body that moved back to its transform (x, y and the z rotation;
///      the z position stays);
///   4. delivers the collision and trigger reports of the step: enters and exits in the order
///      they happened, then the stays of pairs still touching with a body awake.
/// Reports are never delivered from inside Box2D. A report to an object that an earlier report of
/// the same batch deactivated or destroyed is skipped. Taking a collider out of the world
/// (disabling it, deactivating or destroying its object) reports the exits of its pairs at once.
class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Runtime& runtime);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  /// One physics step of `dt` seconds (the runtime calls it after each fixed step's FixedUpdate).
  void FixedStep(float dt) override;

  /// Metres per second squared; (0, -9.81) by default.
  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);

  /// Moves bodies and shapes to what code set on transforms and components since the last step.
  /// Queries call it themselves. Not allowed from inside Box2D (no engine code runs there).
  void SyncTransforms();
  /// Stops delivering reports; the engine's teardown calls it before the scene goes.
  void BeginShutdown();

  /// Physics steps taken so far.
  std::uint64_t stepCount() const;
  /// The Box2D world, for tests and benchmarks to inspect; change it only through components.
  b2World* box2dWorld();

  /// Engine internals (the physics components use them).
  detail::WorldImpl& impl() { return *_impl; }

 private:
  Runtime& _runtime;
  std::unique_ptr<detail::WorldImpl> _impl;
};

}  // namespace engine
