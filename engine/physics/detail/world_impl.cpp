// The world's step and sync, its making and teardown, and the Box2D callbacks it forwards.

#include "engine/physics/detail/world_impl.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

#include <cstddef>
#include <vector>

namespace engine::detail {

// Runs the simulation frame: Sync brings scene changes into Box2D, Step advances it and writes
// poses back, and Flush delivers the reports. The object registers itself as Box2D's listener and
// filter, so its callbacks run inside `world.Step`. They only update records there, because the
// world is locked. `_ground` is the body joints attach to when they have no connected body.
WorldImpl::WorldImpl() : world(b2Vec2(0.0f, -9.81f)) {
  world.SetContactListener(this);
  world.SetContactFilter(this);
  world.SetDestructionListener(this);
  b2BodyDef def;
  _ground = world.CreateBody(&def);
}

WorldImpl::~WorldImpl() {
  // Components outlive the world only when the engine is torn down out of order: let go of them.
  _reports.Mute();
  // Only the records are deleted here. The Box2D bodies are freed with the `world` member, which
  // is destroyed after this destructor's body has run.
  for (BodyRecord* r : _bodies) {
    if (r->rigidbody) r->rigidbody->_live.reset();
    delete r;
  }
  for (ColliderRecord* cr : _colliders) {
    cr->collider->_live.reset();
    delete cr;
  }
  for (JointRecord* jr : _joints) {
    jr->joint->_live.reset();
    delete jr;
  }
  world.SetContactListener(nullptr);
  world.SetContactFilter(nullptr);
  world.SetDestructionListener(nullptr);
}

void WorldImpl::Step(float dt) {
  Sync();
  PrepareMoves(dt);
  _continuous.ClampFastBodies(world, EnabledBodies(), _filter, dt);
  // Counted before `world.Step`, so contacts that begin during it carry the new number.
  ++_stepCount;
  world.Step(dt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
  _continuous.RestoreClampedBodies();
  // The temporary velocities are undone in reverse order: PrepareMoves saved first, so its saved
  // values are put back last.
  FinishMoves();
  WriteBack();
  _pairs.SettleLimbo();
  _pairs.CollectStays(_stepCount);
  Flush();
}

void WorldImpl::Sync() {
  if (_syncing || world.IsLocked()) return;
  _syncing = true;
  for (BodyRecord* r : EnabledBodies()) SyncBodyPose(*r);
  // This may create bodies, which AddBody places at their transform's pose, so they need no pose
  // pass. Joints come last because they need those bodies.
  for (std::size_t i = 0; i < _colliders.size(); ++i) SyncCollider(*_colliders[i]);
  for (BodyRecord* r : _bodies) {
    if (!r->massDirty) continue;
    UpdateBodyShapeInfo(*r);
    ApplyMass(*r);
  }
  for (std::size_t i = 0; i < _joints.size(); ++i) {
    if (!_joints[i]->handle) TryCreateJoint(*_joints[i]);
  }
  _syncing = false;
}

void WorldImpl::SyncOne(const Collider2D* c) {
  ColliderRecord* cr = c->_live.get();
  if (!cr || _syncing || world.IsLocked()) return;
  _syncing = true;
  SyncCollider(*cr);
  // Runs after SyncCollider, which may have changed the host and leaves it non-null.
  SyncBodyPose(*cr->host);
  if (cr->host->massDirty) {
    UpdateBodyShapeInfo(*cr->host);
    ApplyMass(*cr->host);
  }
  _syncing = false;
}

void WorldImpl::Flush() {
  // Nothing is lost while the world is locked: reports wait for the next Flush, such as the one
  // ending Step.
  if (world.IsLocked()) return;
  _reports.Deliver(_pairs);
}

void WorldImpl::BeginContact(b2Contact* contact) { _pairs.Begin(contact, _stepCount); }

void WorldImpl::EndContact(b2Contact* contact) { _pairs.End(contact); }

// Box2D calls this for fixtures that go with their body, not for those destroyed one by one.
// Without it `fixtures` would keep dangling pointers.
void WorldImpl::SayGoodbye(b2Fixture* fixture) {
  if (ColliderRecord* cr = RecordOf(fixture)) std::erase(cr->fixtures, fixture);
}

}  // namespace engine::detail
