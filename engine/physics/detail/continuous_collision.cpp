// ContinuousCollision: sweeping fast continuous bodies and slowing them to their first impact.

#include "engine/physics/detail/continuous_collision.h"

#include "engine/physics/detail/collision_filter.h"
#include "engine/physics/detail/shape_geometry.h"
#include "engine/physics/rigidbody_2d.h"

#include <box2d/b2_time_of_impact.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

/// A continuous body that would move farther than this share of a thinnest feature in a step is
/// checked for impacts: beyond about half, Box2D's push-out can choose the far side.
constexpr float kContinuousFraction = 0.5f;
/// At most this many passes settle the impact times of fast bodies that meet each other.
constexpr int kClampPasses = 8;

float Travel(float t, b2Vec2 d, float turn, float reach) {
  return t * (d.Length() + std::fabs(turn) * reach);
}

bool TouchingNow(const b2Body* body, const b2Fixture* f, const b2Fixture* g) {
  for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    const b2Contact* k = e->contact;
    if (k->IsTouching() && ((k->GetFixtureA() == f && k->GetFixtureB() == g) ||
                            (k->GetFixtureA() == g && k->GetFixtureB() == f))) {
      return true;
    }
  }
  return false;
}

bool JointKeepsApart(const b2Body* a, const b2Body* b) {
  for (const b2JointEdge* j = a->GetJointList(); j; j = j->next) {
    if (j->other == b && !j->joint->GetCollideConnected()) return true;
  }
  return false;
}

}  // namespace

void ContinuousCollision::ClampFastBodies(b2World& world, const std::vector<BodyRecord*>& bodies,
                                          const CollisionFilter& filter, float dt) {
  _motions.clear();
  const b2Vec2 gravity = world.GetGravity();
  float thinnest = kNoThickness;
  float fastest = 0;
  // A disabled body has no shapes in the broad phase, so no query finds its record.
  for (BodyRecord* r : bodies) {
    r->motion = -1;
    b2Body* b = r->body;
    if (b->GetType() == b2_staticBody || !b->IsEnabled() || !b->IsAwake()) continue;
    Motion m;
    m.r = r;
    m.velocity = b->GetLinearVelocity();
    m.angularVelocity = b->GetAngularVelocity();
    const bool dynamic = b->GetType() == b2_dynamicBody;
    m.d = dt * (m.velocity + (dynamic ? dt * b->GetGravityScale() : 0.0f) * gravity);
    m.turn = dt * m.angularVelocity;
    m.reach = r->extent + b->GetLocalCenter().Length();
    m.continuous = dynamic && r->rigidbody && r->thickness < kNoThickness &&
                   r->rigidbody->collisionDetectionMode() == CollisionDetectionMode2D::Continuous;
    if (m.continuous) thinnest = std::min(thinnest, r->thickness);
    fastest = std::max(fastest, Travel(1, m.d, m.turn, m.reach));
    r->motion = static_cast<int>(_motions.size());
    _motions.push_back(m);
  }
  if (thinnest == kNoThickness || fastest <= kContinuousFraction * thinnest) return;

  // One broad-phase query around a body's whole path, then each fixture's box picks its
  // candidates from it (QueryNearby); F.t only shrinks while the body is handled, so each fixture
  // sees the very candidates, in the very order, a query of its own would give.
  auto searchBox = [&](const Motion& F, const b2Fixture* f) {
    b2AABB box = Swept(f->GetAABB(0), F.t * F.d, std::fabs(F.t * F.turn) * F.reach);
    // Anything that can reach the path within the step: widened by the farthest travel.
    box.lowerBound -= b2Vec2(fastest, fastest);
    box.upperBound += b2Vec2(fastest, fastest);
    return box;
  };
  for (int pass = 0; pass < kClampPasses; ++pass) {
    bool changed = false;
    for (Motion& F : _motions) {
      if (!F.continuous) continue;
      const float limit = kContinuousFraction * std::min(F.r->thickness, thinnest);
      if (Travel(F.t, F.d, F.turn, F.reach) <= limit) continue;
      b2Body* fb = F.r->body;
      bool any = false;
      b2AABB around;
      for (const ColliderRecord* cr : F.r->colliders) {
        for (b2Fixture* f : cr->fixtures) {
          if (f->IsSensor()) continue;
          const b2AABB box = searchBox(F, f);
          if (any) {
            around.Combine(box);
          } else {
            around = box;
            any = true;
          }
        }
      }
      if (!any) continue;
      QueryNearby(world, around, _nearby);
      for (const ColliderRecord* cr : F.r->colliders) {
        for (b2Fixture* f : cr->fixtures) {
          if (f->IsSensor()) continue;
          const b2AABB swept = Swept(f->GetAABB(0), F.t * F.d, std::fabs(F.t * F.turn) * F.reach);
          const b2AABB box = searchBox(F, f);
          _candidates.clear();
          for (const Nearby& n : _nearby) {
            if (b2TestOverlap(n.fatBox, box)) _candidates.push_back(n.fixture);
          }
          for (b2Fixture* g : _candidates) {
            b2Body* ob = g->GetBody();
            if (ob == fb || g->IsSensor()) continue;
            BodyRecord* orec = BodyRecordOf(ob);
            Motion* M = orec && orec->motion >= 0
                            ? &_motions[static_cast<std::size_t>(orec->motion)]
                            : nullptr;
            const b2Vec2 od = M ? M->t * M->d : b2Vec2(0, 0);
            const float oturn = M ? std::fabs(M->t * M->turn) * M->reach : 0.0f;
            if (!b2TestOverlap(swept, Swept(g->GetAABB(0), od, oturn))) continue;
            const float relative =
                (F.t * F.d - od).Length() + std::fabs(F.t * F.turn) * F.reach + oturn;
            const float pairLimit =
                orec ? std::min(limit, kContinuousFraction * orec->thickness) : limit;
            if (relative <= pairLimit || !filter.ShouldCollide(RecordOf(f), RecordOf(g)) ||
                JointKeepsApart(fb, ob)) {
              continue;
            }
            if (TouchingNow(fb, f, g)) continue;
            b2TOIInput in;
            in.proxyA.Set(f->GetShape(), 0);
            in.proxyB.Set(g->GetShape(), 0);
            in.sweepA = SweepOf(fb, F.d, F.turn, F.t);
            in.sweepB = M ? SweepOf(ob, M->d, M->turn, M->t) : SweepOf(ob, {0, 0}, 0, 0);
            in.tMax = 1;
            b2TOIOutput out;
            b2TimeOfImpact(&out, &in);
            if (out.state != b2TOIOutput::e_touching || out.t >= 1) continue;
            F.t *= out.t;
            if (M && M->continuous) M->t *= out.t;
            changed = true;
          }
        }
      }
    }
    if (!changed) break;
  }
  for (Motion& m : _motions) {
    if (m.t >= 1) continue;
    b2Body* b = m.r->body;
    // Travel t of the step: Box2D adds gravity to the velocity before moving the body.
    const b2Vec2 g = dt * b->GetGravityScale() * gravity;
    m.clampedVelocity = m.t * (m.velocity + g) - g;
    m.clampedAngularVelocity = m.t * m.angularVelocity;
    b->SetLinearVelocity(m.clampedVelocity);
    b->SetAngularVelocity(m.clampedAngularVelocity);
  }
}

void ContinuousCollision::RestoreClampedBodies() {
  // Keep what the step did to the velocity (contacts, gravity, damping) on top of the original.
  for (const Motion& m : _motions) {
    if (m.t >= 1) continue;
    b2Body* b = m.r->body;
    b->SetLinearVelocity(m.velocity + (b->GetLinearVelocity() - m.clampedVelocity));
    b->SetAngularVelocity(m.angularVelocity + (b->GetAngularVelocity() - m.clampedAngularVelocity));
  }
  _motions.clear();
}

}  // namespace engine::detail
