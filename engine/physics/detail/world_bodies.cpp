// Rigid bodies in the world: making, enabling, retyping and removing their Box2D bodies, and
// the static body a collider without a rigid body gets of its own.

#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/conversions.h"
#include "engine/physics/detail/wake.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"

#include <vector>

namespace engine::detail {

namespace {

// Makes and removes the Box2D bodies behind rigid bodies, plus the static body of a collider that
// has no Rigidbody2D above it. Both kinds go through AddBody, which starts the body at its
// object's pose, and leave through DestroyBodyRecord. A Rigidbody2D's `_live` points to its record
// without owning it, so RemoveBody clears the pointer before the record is deleted. Whatever adds,
// removes, enables or disables a body marks the `_enabledBodies` cache stale. Calls that end
// contacts wake the touching bodies first and flush the reports last.
b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

// A record has either a `rigidbody` or, for a lone collider's static body, an `owner`. AddBody
// calls this, so one of them must be set before it runs.
GameObject* BodyRecord::object() const {
  return rigidbody ? rigidbody->gameObject() : owner->gameObject();
}

// Returns the existing record if there is one, and null once the rigidbody is retired. Otherwise
// the body starts from the values kept on the component, with angular velocity turned from degrees
// to radians: 180 becomes about 3.14.
BodyRecord* WorldImpl::EnsureBody(Rigidbody2D* rb) {
  if (rb->_live) return rb->_live.get();
  if (rb->_retired) return nullptr;
  auto* r = new BodyRecord;
  r->world = this;
  r->rigidbody = rb;
  b2BodyDef def;
  def.type = ToB2(rb->_bodyType);
  def.linearVelocity = ToB2(rb->_velocity);
  def.angularVelocity = rb->_angularVelocity * kDeg2Rad;
  def.linearDamping = rb->_drag;
  def.angularDamping = rb->_angularDrag;
  def.gravityScale = rb->_gravityScale;
  def.fixedRotation = rb->freezeRotation();
  def.enabled = rb->enabled() && rb->gameObject()->activeInHierarchy() && rb->_simulated;
  AddBody(*r, def);
  rb->_live.reset(r);
  ApplyMass(*r);
  // Colliders already in the world below it may belong to it now.
  for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>()) {
    // Only a flag: each collider picks its host again at its next SyncCollider, and one with a
    // nearer Rigidbody2D simply finds that one again.
    if (c->_live) c->_live->resolveHost = true;
  }
  return r;
}

BodyRecord* WorldImpl::MakeStaticBody(ColliderRecord& cr) {
  auto* r = new BodyRecord;
  r->world = this;
  r->owner = cr.collider;
  b2BodyDef def;
  def.type = b2_staticBody;
  AddBody(*r, def);
  return r;
}

void WorldImpl::AddBody(BodyRecord& r, b2BodyDef& def) {
  const Transform& t = r.object()->transform();
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  def.position.Set(p.x, p.y);
  def.angle = AngleOf(q);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  r.body = world.CreateBody(&def);
  // The synced pose is what SyncBodyPose compares the transform with, and the last pose is what
  // WriteBack compares the body with. Setting both here keeps a new body from looking moved to
  // either.
  r.syncedPosition = p;
  r.syncedRotation = q;
  r.lastPosition = r.body->GetPosition();
  r.lastAngle = r.body->GetAngle();
  r.index = _bodies.size();
  _bodies.push_back(&r);
  _enabledBodiesStale = true;
}

void WorldImpl::DestroyBodyRecord(BodyRecord* r) {
  // Has to come before DestroyBody, which takes the contact list with it. Box2D also destroys the
  // joints on the body and reports each to SayGoodbye.
  WakeTouching(r->body);
  world.DestroyBody(r->body);
  SwapRemove(_bodies, r);
  _enabledBodiesStale = true;
  delete r;
}

// Rebuilds the list only when it is stale, so the returned reference holds new contents after a
// later rebuild. Enable and disable bodies through EnableBody, or this list goes wrong.
const std::vector<BodyRecord*>& WorldImpl::EnabledBodies() {
  if (_enabledBodiesStale) {
    _enabledBodiesStale = false;
    _enabledBodies.clear();
    for (BodyRecord* r : _bodies) {
      if (r->body->IsEnabled()) _enabledBodies.push_back(r);
    }
  }
  return _enabledBodies;
}

void WorldImpl::EnableBody(BodyRecord& r, bool enabled) {
  r.body->SetEnabled(enabled);
  _enabledBodiesStale = true;
}

void WorldImpl::RigidbodyEnabled(Rigidbody2D* rb) {
  BodyRecord* r = EnsureBody(rb);
  if (!r) return;
  const Transform& t = rb->transform();
  // SyncBodyPose skips disabled bodies, so the transform may have moved since. The body is placed
  // before it is enabled, so it does not come back at its old pose.
  Teleport(*r, t.position(), t.rotation());
  EnableBody(*r, rb->_simulated);
}

void WorldImpl::RigidbodyDisabled(Rigidbody2D* rb) {
  if (!rb->_live) return;
  // Disabling a body destroys its contacts, so its neighbours must be woken while the list still
  // exists.
  WakeTouching(rb->_live->body);
  EnableBody(*rb->_live.get(), false);
  Flush();
}

void WorldImpl::ApplySimulated(Rigidbody2D* rb) {
  BodyRecord* r = rb->_live.get();
  if (!r) return;
  const bool on = rb->_simulated && rb->isActiveAndEnabled();
  if (on == r->body->IsEnabled()) return;
  if (on) {
    const Transform& t = rb->transform();
    Teleport(*r, t.position(), t.rotation());
    EnableBody(*r, true);
  } else {
    WakeTouching(r->body);
    EnableBody(*r, false);
    Flush();
  }
}

void WorldImpl::RemoveBody(Rigidbody2D* rb, bool flush) {
  BodyRecord* r = rb->_live.get();
  if (!r) return;
  // Velocities go back to the component, in degrees for the angular one, so that a later
  // EnsureBody starts the new body with them.
  rb->_velocity = FromB2(r->body->GetLinearVelocity());
  rb->_angularVelocity = r->body->GetAngularVelocity() * kRad2Deg;
  for (ColliderRecord* cr : r->colliders) {
    DestroyFixtures(*cr, false);
    // With no host, a later Detach returns at once and never touches the deleted record.
    cr->host = nullptr;
    cr->resolveHost = true;
  }
  r->colliders.clear();
  rb->_live.reset();
  DestroyBodyRecord(r);
  if (flush) Flush();
}

void WorldImpl::ApplyBodyType(Rigidbody2D* rb) {
  BodyRecord* r = rb->_live.get();
  if (!r) return;
  // SetType drops the body's contacts and resets its mass data, hence the wake before it and
  // ApplyMass after it.
  WakeTouching(r->body);
  r->body->SetType(ToB2(rb->_bodyType));
  ApplyMass(*r);
  Flush();
}

}  // namespace engine::detail
