// Waking the bodies around a body whose shapes changed.

#include "engine/physics/detail/wake.h"

#include "engine/physics/detail/records.h"

#include <vector>

namespace engine::detail {

void WakeTouching(b2Body* body, const ColliderRecord* only) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    const b2Contact* k = e->contact;
    if (!k->IsTouching()) continue;
    if (only && RecordOf(k->GetFixtureA()) != only && RecordOf(k->GetFixtureB()) != only) {
      continue;
    }
    e->other->SetAwake(true);
  }
}

void WakeOverlapping(b2World& world, b2Body* body) {
  // One query over the union of the boxes, each proxy found then tested against every box:
  // the same bodies wake as with one query a box, for a fraction of the tree walks.
  thread_local std::vector<b2AABB> boxes;
  boxes.clear();
  b2AABB all;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    const b2AABB& box = f->GetAABB(0);
    if (boxes.empty()) {
      all = box;
    } else {
      all.Combine(box);
    }
    boxes.push_back(box);
  }
  if (boxes.empty()) return;
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  struct Waker {
    const b2BroadPhase* broadPhase;
    const std::vector<b2AABB>* boxes;
    bool QueryCallback(int32 proxyId) {
      const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      b2Body* other = proxy->fixture->GetBody();
      if (other->GetType() == b2_staticBody) return true;
      const b2AABB& fat = broadPhase->GetFatAABB(proxyId);
      for (const b2AABB& box : *boxes) {
        if (b2TestOverlap(fat, box)) {
          other->SetAwake(true);
          break;
        }
      }
      return true;
    }
  } waker{&broadPhase, &boxes};
  broadPhase.Query(&waker, all);
}

}  // namespace engine::detail
