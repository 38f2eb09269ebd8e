/*
 * Ties a WorldImpl to a runtime: construction registers the world as a system and as the context's
 * physics, destruction undoes both, and the other calls are forwarded to the implementation it
 * owns.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/detail/world_impl.h"
#include "engine/runtime/runtime.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : _runtime(runtime), _impl(std::make_unique<detail::WorldImpl>()) {
  _runtime.AddSystem(this);
  _runtime.context().SetPhysics(this);
}

PhysicsWorld::~PhysicsWorld() {
  _runtime.RemoveSystem(this);
  // The context may have been given another world since, and that one must stay in place.
  if (_runtime.context().physics() == this) _runtime.context().SetPhysics(nullptr);
}

void PhysicsWorld::FixedStep(float dt) { _impl->Step(dt); }

Vector2 PhysicsWorld::gravity() const {
  const b2Vec2 g = _impl->world.GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) { _impl->world.SetGravity({gravity.x, gravity.y}); }

void PhysicsWorld::SyncTransforms() { _impl->Sync(); }

void PhysicsWorld::BeginShutdown() { _impl->Mute(); }

std::uint64_t PhysicsWorld::stepCount() const { return _impl->stepCount(); }

b2World* PhysicsWorld::box2dWorld() { return &_impl->world; }

}  // namespace engine
