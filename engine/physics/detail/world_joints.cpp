// Joints in the world: a Joint2D's Box2D joint is made at a sync once both bodies are in the
// world, and taken down when it changes or goes.

#include "engine/core/log.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"

#include <string>

namespace engine::detail {

// Keeps a record for each enabled joint, while its Box2D joint comes and goes. A null `handle`
// means the joint is still to be made, and Sync calls TryCreateJoint on such records every time
// until it succeeds. RebuildJoint therefore only destroys the handle, and the next sync makes the
// joint from the current settings.
void WorldImpl::EnableJoint(Joint2D* j) {
  if (j->_live) return;
  auto* jr = new JointRecord;
  jr->world = this;
  jr->joint = j;
  jr->index = _joints.size();
  _joints.push_back(jr);
  j->_live.reset(jr);
}

void WorldImpl::DisableJoint(Joint2D* j) {
  JointRecord* jr = j->_live.get();
  if (!jr) return;
  // The Box2D joint's user data points to this record, so it must go before the record does.
  DestroyJointHandle(*jr);
  SwapRemove(_joints, jr);
  j->_live.reset();
  delete jr;
}

void WorldImpl::RebuildJoint(Joint2D* j) {
  if (JointRecord* jr = j->_live.get()) DestroyJointHandle(*jr);
}

void WorldImpl::DestroyJointHandle(JointRecord& jr) {
  if (!jr.handle) return;
  world.DestroyJoint(jr.handle);  // wakes both bodies
  // DestroyJoint does not call SayGoodbye, so the handle is cleared by hand.
  jr.handle = nullptr;
}

void WorldImpl::TryCreateJoint(JointRecord& jr) {
  Joint2D* j = jr.joint;
  Rigidbody2D* own = j->attachedRigidbody();
  if (!own) {
    // Sync retries every time, so `complained` keeps the message to one per record.
    if (!jr.complained) {
      Log::Error("joint on '" + j->gameObject()->name() +
                 "' has no Rigidbody2D on its object; it does nothing");
      jr.complained = true;
    }
    return;
  }
  BodyRecord* ownRecord = own->_live.get();
  if (!ownRecord) return;  // not in the world yet
  Rigidbody2D* connected = j->connectedBody();
  b2Body* other = _ground;
  if (connected) {
    // The connected body is not in the world yet; the handle stays null and a later sync tries
    // again.
    if (!connected->_live) return;
    other = connected->_live->body;
  }
  if (other == ownRecord->body) {
    if (!jr.complained) {
      Log::Error("joint on '" + j->gameObject()->name() + "' is connected to its own body");
      jr.complained = true;
    }
    return;
  }
  const Vector2 anchor = own->transform().TransformPoint(Vector3(j->_anchor)).xy();
  Vector2 connectedAnchor;
  // Both anchors become the same world point, and the result is stored in the connected body's
  // space, or in world space without one. With unrotated, unscaled bodies at (2, 0) and (5, 0) and
  // `_anchor` (1, 0), the point is (3, 0) and `_connectedAnchor` becomes (-2, 0).
  if (j->_autoConfigureConnectedAnchor) {
    connectedAnchor = anchor;
    j->_connectedAnchor =
        connected ? connected->transform().InverseTransformPoint(Vector3(anchor)).xy() : anchor;
  } else {
    connectedAnchor = connected
                          ? connected->transform().TransformPoint(Vector3(j->_connectedAnchor)).xy()
                          : j->_connectedAnchor;
  }
  b2Joint* handle = j->Create(world, ownRecord->body, other, anchor, connectedAnchor);
  if (!handle) return;
  // Lets SayGoodbye find the record when Box2D destroys the joint along with one of its bodies.
  handle->GetUserData().pointer = reinterpret_cast<uintptr_t>(&jr);
  jr.handle = handle;
}

// Clearing the handle avoids a second destroy later and lets the next Sync try to make the joint
// again.
void WorldImpl::SayGoodbye(b2Joint* joint) {
  if (auto* jr = reinterpret_cast<JointRecord*>(joint->GetUserData().pointer)) jr->handle = nullptr;
}

}  // namespace engine::detail
