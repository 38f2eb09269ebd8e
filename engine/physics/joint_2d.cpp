/*
 * Passes the component's enabling, disabling and setting changes on to the physics world, which is
 * reached through the record in _live once there is one. Setters store their value before calling
 * Rebuild, which does nothing without a record, so a setting changed on a detached joint simply
 * waits.
 */
#include "engine/physics/joint_2d.h"

#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"

namespace engine {

Joint2D::~Joint2D() {
  if (_live) _live->world->DisableJoint(this);
}

void Joint2D::OnEnable() {
  if (PhysicsWorld* world = EngineContext::Current().physics()) world->impl().EnableJoint(this);
}

void Joint2D::OnDisable() {
  if (_live) _live->world->DisableJoint(this);
}

void Joint2D::Rebuild() {
  if (_live) _live->world->RebuildJoint(this);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  _connectedBody = body;
  Rebuild();
}

void Joint2D::SetEnableCollision(bool enable) {
  _enableCollision = enable;
  Rebuild();
}

void Joint2D::SetAnchor(Vector2 anchor) {
  _anchor = anchor;
  Rebuild();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
  _connectedAnchor = anchor;
  // Left on, this would let the next making of the joint overwrite the anchor just given.
  _autoConfigureConnectedAnchor = false;
  Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
  _autoConfigureConnectedAnchor = autoConfigure;
  Rebuild();
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

// Also nullptr while a record exists but its joint has not been made.
b2Joint* Joint2D::box2dJoint() const { return _live ? _live->handle : nullptr; }

}  // namespace engine
