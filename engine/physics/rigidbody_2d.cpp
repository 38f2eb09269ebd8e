/*
 * Keeps a body's settings in plain fields and mirrors them into a Box2D body while a live record
 * exists. Setters for settings store the value first, so it holds with no body, then push it on,
 * either straight to Box2D or through the world. Getters such as velocity and position read Box2D
 * while the body lives and fall back to the stored field or the transform. Angles are degrees here
 * and radians inside Box2D, so they are converted at this boundary.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/log.h"
#include "engine/physics/detail/conversions.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
/// Below this Box2D's solver loses precision; masses are clamped to it.
constexpr float kMinMass = 1e-4f;
}  // namespace

using detail::FromB2;
using detail::ToB2;

// The purge runs even when no body is live, which is why it reaches the world through the engine
// context and not through the record; a context without physics is skipped.
Rigidbody2D::~Rigidbody2D() {
  if (_live) _live->world->RemoveBody(this, false);
  if (PhysicsWorld* world = EngineContext::Current().physics()) world->impl().PurgeReports(this);
}

void Rigidbody2D::OnEnable() {
  // A live record names its own world, so the context's world is looked up only when there is no
  // record.
  if (_live) {
    _live->world->RigidbodyEnabled(this);
  } else if (PhysicsWorld* world = EngineContext::Current().physics()) {
    world->impl().RigidbodyEnabled(this);
  }
}

void Rigidbody2D::OnDisable() {
  if (_live) _live->world->RigidbodyDisabled(this);
}

void Rigidbody2D::OnDestroy() {
  // Set before the removal, so anything that runs during it already sees a component that makes no
  // more bodies.
  _retired = true;
  if (_live) _live->world->RemoveBody(this, true);
}

b2Body* Rigidbody2D::box2dBody() const { return _live ? _live->body : nullptr; }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  // An unchanged type returns early and so keeps the body's contacts, which a real change ends.
  if (type == _bodyType) return;
  _bodyType = type;
  if (_live) _live->world->ApplyBodyType(this);
}

void Rigidbody2D::SetMass(float kilograms) {
  // The comparison is negated so that NaN, for which every comparison is false, lands here too;
  // positive infinity passes it and needs the second test.
  if (!(kilograms >= kMinMass) || !std::isfinite(kilograms)) {
    // A finite value that is too small, such as 0 or -5, becomes kMinMass; NaN and the infinities
    // leave the current mass as it was.
    const float kept = std::isfinite(kilograms) ? kMinMass : _mass;
    Log::Error("Rigidbody2D on '" + name() + "': mass " + std::to_string(kilograms) +
               " is not a finite number of at least " + std::to_string(kMinMass) + " kg; it is " +
               std::to_string(kept));
    kilograms = kept;
  }
  _mass = kilograms;
  if (_live) _live->world->ApplyMass(*_live.get());
}

float Rigidbody2D::inertia() const {
  if (!_live) return 0.0f;
  const b2Body* b = _live->body;  // Box2D's inertia is about the body origin
  // The parallel axis theorem moves the inertia to the centre of mass: with 20 about the origin, a
  // mass of 2 and a centre 3 m away, 20 - 2 * 9 leaves 2.
  return b->GetInertia() - b->GetMass() * b->GetLocalCenter().LengthSquared();
}

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (_live) _live->body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
  // With 0 as the first argument, std::max turns NaN into 0 as well as negative values.
  _drag = std::max(0.0f, drag);
  if (_live) _live->body->SetLinearDamping(_drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  _angularDrag = std::max(0.0f, drag);
  if (_live) _live->body->SetAngularDamping(_angularDrag);
}

Vector2 Rigidbody2D::velocity() const {
  // The solver changes the velocity as it steps, so the stored value answers only while there is
  // no body.
  return _live ? FromB2(_live->body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  _velocity = velocity;
  if (_live) _live->body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return _live ? _live->body->GetAngularVelocity() * kRad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (_live) _live->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Also guarantees that _live is set below. The true passed to Box2D wakes a sleeping body, which
  // would otherwise ignore the push.
  if (!IsSimulating()) return;
  if (mode == ForceMode2D::Force) {
    _live->body->ApplyForceToCenter(ToB2(force), true);
  } else {
    _live->body->ApplyLinearImpulseToCenter(ToB2(force), true);
  }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!IsSimulating()) return;
  if (mode == ForceMode2D::Force) {
    _live->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  } else {
    _live->body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!IsSimulating()) return;
  if (mode == ForceMode2D::Force) {
    _live->body->ApplyTorque(torque, true);
  } else {
    _live->body->ApplyAngularImpulse(torque, true);
  }
}

void Rigidbody2D::MovePosition(Vector2 position) {
  // Without a body the request is dropped, not kept for later.
  if (_live) _live->world->SetTargetPosition(this, position);
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (_live) _live->world->SetTargetAngle(this, degrees);
}

Vector2 Rigidbody2D::position() const {
  return _live ? FromB2(_live->body->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::SetPosition(Vector2 position) {
  Transform& t = transform();
  // Physics is two-dimensional, so the transform keeps its own z.
  t.SetPosition({position.x, position.y, t.position().z});
  if (_live) _live->world->Teleport(*_live.get(), t.position(), t.rotation());
}

float Rigidbody2D::rotation() const {
  // Box2D does not wrap its angle: a body that has spun from 0 through one full turn and 10
  // degrees more reads 370.
  return _live ? _live->body->GetAngle() * kRad2Deg : transform().eulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
  Transform& t = transform();
  t.SetRotation(Quaternion::AngleAxis(degrees, {0, 0, 1}));
  if (_live) _live->world->Teleport(*_live.get(), t.position(), t.rotation());
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  return _live ? FromB2(_live->body->GetWorldCenter()) : position();
}

Vector2 Rigidbody2D::centerOfMass() const {
  return _live ? FromB2(_live->body->GetLocalCenter()) : Vector2{};
}

void Rigidbody2D::SetCenterOfMass(Vector2 localPoint) {
  // A separate flag is needed because (0, 0) is itself a valid custom centre.
  _hasCustomCenterOfMass = true;
  _customCenterOfMass = localPoint;
  if (_live) _live->world->ApplyMass(*_live.get());
}

void Rigidbody2D::ResetCenterOfMass() {
  _hasCustomCenterOfMass = false;
  if (_live) _live->world->ApplyMass(*_live.get());
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  _collisionDetectionMode = mode;
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == _simulated) return;
  _simulated = simulated;
  if (_live) _live->world->ApplySimulated(this);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  _constraints = constraints;
  if (!_live) return;
  _live->body->SetFixedRotation(freezeRotation());
  _live->world->ApplyMass(*_live.get());  // SetFixedRotation resets Box2D's mass data
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  SetConstraints(freeze ? RigidbodyConstraints2D::FreezeRotation : RigidbodyConstraints2D::None);
}

bool Rigidbody2D::IsSimulating() const { return _live && _live->body->IsEnabled(); }

// A body outside the world counts as asleep; testing that first also keeps a null record from
// being dereferenced.
bool Rigidbody2D::IsSleeping() const { return !IsSimulating() || !_live->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (_live) _live->body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D also clears the velocities and pending forces of a body put to sleep, so waking it does
  // not resume its motion.
  if (_live) _live->body->SetAwake(false);
}

}  // namespace engine
