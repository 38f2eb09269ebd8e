// Body poses: transforms set by code move their bodies before a step (teleports, and
// MovePosition / MoveRotation as velocities for one step), and bodies that moved write their
// pose back to their transforms after it.

#include "engine/physics/detail/conversions.h"
#include "engine/physics/detail/wake.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"

#include <cmath>

namespace engine::detail {

namespace {

/// Box2D caps travel per step (b2_maxTranslation, b2_maxRotation); longer moves teleport.
constexpr float kMaxMove = 0.9f * b2_maxTranslation;
constexpr float kMaxTurn = 0.9f * b2_maxRotation;

}  // namespace

void WorldImpl::SyncBodyPose(BodyRecord& r) {
  if (!r.body->IsEnabled()) return;
  const Transform& t = r.object()->transform();
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  if (p == r.syncedPosition && q == r.syncedRotation) return;
  // A transform set to where its body already is (its depth changed, say) moves nothing: no
  // teleport, which would wake the body and its neighbours. The rotation is matched as the
  // quaternion last written, since an angle need not come back unchanged from one.
  const b2Body* b = r.body;
  const bool turned =
      !(q == r.syncedRotation) && b->GetAngle() != NearAngle(AngleOf(q), b->GetAngle());
  if (b->GetPosition() == b2Vec2(p.x, p.y) && !turned) {
    r.syncedPosition = p;
    r.syncedRotation = q;
    return;
  }
  Teleport(r, p, q);
}

void WorldImpl::Teleport(BodyRecord& r, Vector3 position, Quaternion rotation) {
  b2Body* b = r.body;
  b->SetTransform(b2Vec2(position.x, position.y), NearAngle(AngleOf(rotation), b->GetAngle()));
  r.syncedPosition = position;
  r.syncedRotation = rotation;
  r.lastPosition = b->GetPosition();
  r.lastAngle = b->GetAngle();
  if (b->GetType() != b2_staticBody) {
    b->SetAwake(true);
  } else {
    // Bodies asleep on a moved static body would float; those now under it would not notice.
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    WakeOverlapping(world, b);
  }
}

void WorldImpl::SetTargetPosition(Rigidbody2D* rb, Vector2 p) {
  if (BodyRecord* r = rb->_live.get()) {
    r->hasTargetPosition = true;
    r->targetPosition = ToB2(p);
  }
}

void WorldImpl::SetTargetAngle(Rigidbody2D* rb, float degrees) {
  if (BodyRecord* r = rb->_live.get()) {
    r->hasTargetAngle = true;
    r->targetAngle = degrees * kDeg2Rad;
  }
}

void WorldImpl::PrepareMoves(float dt) {
  for (BodyRecord* r : _bodies) {
    if (!r->hasTargetPosition && !r->hasTargetAngle) continue;
    b2Body* b = r->body;
    const bool move = r->hasTargetPosition, turn = r->hasTargetAngle;
    r->hasTargetPosition = r->hasTargetAngle = false;
    if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    r->savedVelocity = b->GetLinearVelocity();
    r->savedAngularVelocity = b->GetAngularVelocity();
    r->restoreVelocity = true;
    b2Vec2 v = r->savedVelocity;
    float w = r->savedAngularVelocity;
    b2Vec2 position = b->GetPosition();
    float angle = b->GetAngle();
    bool jump = false;
    if (move) {
      const b2Vec2 d = r->targetPosition - position;
      if (d.Length() > kMaxMove) {
        position = r->targetPosition;
        jump = true;
        v.SetZero();
      } else {
        v = (1.0f / dt) * d;
      }
    }
    if (turn) {
      const float target = NearAngle(r->targetAngle, angle);
      if (std::fabs(target - angle) > kMaxTurn) {
        angle = target;
        jump = true;
        w = 0;
      } else {
        w = (target - angle) / dt;
      }
    }
    if (jump) b->SetTransform(position, angle);
    b->SetLinearVelocity(v);
    b->SetAngularVelocity(w);
    b->SetAwake(true);
  }
}

void WorldImpl::FinishMoves() {
  for (BodyRecord* r : _bodies) {
    if (!r->restoreVelocity) continue;
    r->restoreVelocity = false;
    r->body->SetLinearVelocity(r->savedVelocity);
    r->body->SetAngularVelocity(r->savedAngularVelocity);
  }
}

void WorldImpl::WriteBack() {
  for (BodyRecord* r : EnabledBodies()) {
    if (!r->rigidbody) continue;
    b2Body* b = r->body;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    const b2Vec2 p = b->GetPosition();
    const float a = b->GetAngle();
    if (p == r->lastPosition && a == r->lastAngle) continue;
    Transform& t = r->object()->transform();
    const Quaternion q = Quaternion::AngleAxis(a * kRad2Deg, {0, 0, 1});
    if (!t.parent()) {  // world is local: nothing to compose or read back
      const Vector3 world{p.x, p.y, t.localPosition().z};
      t.SetLocalPosition(world);
      t.SetLocalRotation(q);
      r->syncedPosition = world;
      r->syncedRotation = q;
    } else {
      t.SetPosition({p.x, p.y, t.position().z});
      t.SetRotation(q);
      r->syncedPosition = t.position();
      r->syncedRotation = t.rotation();
    }
    r->lastPosition = p;
    r->lastAngle = a;
  }
}

}  // namespace engine::detail
