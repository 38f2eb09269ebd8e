// The world's queries: colliders overlapping a collider or a point, the first collider along a
// ray, and the first one a collider meets when cast along a direction.

#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/conversions.h"
#include "engine/physics/detail/shape_geometry.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/game_object.h"

#include <box2d/b2_time_of_impact.h>

#include <algorithm>
#include <vector>

namespace engine::detail {

namespace {

/// Longest ray Box2D is asked to cast (metres).
constexpr float kMaxRayLength = 1e4f;

/// Collects every fixture whose box meets the queried box, in the tree's order.
struct FixturesInBox : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

}  // namespace

int WorldImpl::OverlapCollider(Collider2D* c, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& out) {
  out.clear();
  Sync();
  ColliderRecord* cr = c ? c->_live.get() : nullptr;
  if (!cr) return 0;
  std::vector<ColliderRecord*> hits;
  for (b2Fixture* f : cr->fixtures) {
    FixturesInBox query;
    world.QueryAABB(&query, f->GetAABB(0));
    for (b2Fixture* g : query.found) {
      ColliderRecord* gr = RecordOf(g);
      if (gr == cr || g->GetBody() == f->GetBody()) continue;
      if (g->IsSensor() && !filter.useTriggers) continue;
      if (filter.useLayerMask && !InMask(gr->layer, filter.layerMask)) continue;
      if (std::find(hits.begin(), hits.end(), gr) != hits.end()) continue;
      if (ShapesOverlap(f, g)) hits.push_back(gr);
    }
  }
  std::sort(hits.begin(), hits.end(),
            [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
  for (ColliderRecord* h : hits) out.push_back(h->collider);
  return static_cast<int>(out.size());
}

RaycastHit2D WorldImpl::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  RaycastHit2D hit;
  Sync();
  const Vector2 dir = direction.Normalized();
  const float length = std::min(distance, kMaxRayLength);
  if (dir.SqrMagnitude() == 0 || !(length > 0)) return hit;
  struct Callback : b2RayCastCallback {
    int mask = ~0;
    ColliderRecord* best = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
      if (f->IsSensor()) return -1;
      ColliderRecord* r = RecordOf(f);
      if (!InMask(r->layer, mask)) return -1;
      best = r;
      point = p;
      normal = n;
      fraction = fr;
      return fr;
    }
  } callback;
  callback.mask = layerMask;
  const Vector2 end = origin + dir * length;
  world.RayCast(&callback, ToB2(origin), ToB2(end));
  if (!callback.best) return hit;
  hit.collider = callback.best->collider;
  hit.point = FromB2(callback.point);
  hit.normal = FromB2(callback.normal);
  hit.fraction = callback.fraction;
  hit.distance = callback.fraction * length;
  return hit;
}

RaycastHit2D WorldImpl::Cast(const Collider2D* c, Vector2 direction, float distance,
                             const ContactFilter2D& filter) {
  RaycastHit2D hit;
  // No sync: moving bodies between steps (a held piece every frame) would change the order in
  // which the next step meets its contacts, and so how the game plays.
  ColliderRecord* cr = c ? c->_live.get() : nullptr;
  const Vector2 dir = direction.Normalized();
  const float length = std::min(distance, kMaxRayLength);
  if (!cr || !cr->host || dir.SqrMagnitude() == 0 || !(length > 0)) return hit;
  const b2Vec2 travel = length * ToB2(dir);
  const b2Body* own = cr->host->body;
  const Transform& t = cr->host->object()->transform();
  const b2Transform start(ToB2(t.position().xy()),
                          b2Rot(NearAngle(AngleOf(t.rotation()), own->GetAngle())));
  b2Sweep sweep;
  sweep.localCenter = own->GetLocalCenter();
  sweep.c0 = b2Mul(start, sweep.localCenter);
  sweep.c = sweep.c0 + travel;
  sweep.a0 = sweep.a = start.q.GetAngle();
  sweep.alpha0 = 0;

  // Every pair of a cast shape and a shape in its path, nearest boxes first: a pile under a
  // piece has hundreds of pieces of rings, and most lie below the first one hit.
  struct Pair {
    b2Fixture* own;
    b2Fixture* other;
    float entry;        ///< no touch can come before this fraction of the travel
    std::size_t order;  ///< the pair's place in the walk over the cast shapes and their finds
  };
  // One broad-phase query around every cast shape's path, which each shape's own path then
  // narrows down (QueryNearby).
  std::vector<b2AABB> boxes, paths;
  b2AABB around;
  for (b2Fixture* f : cr->fixtures) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, start, 0);
    boxes.push_back(box);
    paths.push_back(Swept(box, travel, 0));
    if (paths.size() == 1) {
      around = paths.back();
    } else {
      around.Combine(paths.back());
    }
  }
  std::vector<Nearby> nearby;
  if (!paths.empty()) QueryNearby(world, around, nearby);
  std::vector<Pair> pairs;
  for (std::size_t i = 0; i < cr->fixtures.size(); ++i) {
    b2Fixture* f = cr->fixtures[i];
    const b2AABB& box = boxes[i];
    for (const Nearby& n : nearby) {
      if (!b2TestOverlap(n.fatBox, paths[i])) continue;
      b2Fixture* g = n.fixture;
      const ColliderRecord* gr = RecordOf(g);
      if (!gr || gr == cr || g->GetBody() == own) continue;
      if (g->IsSensor() && !filter.useTriggers) continue;
      if (filter.useLayerMask && !InMask(gr->layer, filter.layerMask)) continue;
      // The fat box is wider than the distance at which a sweep reports a touch.
      pairs.push_back({f, g, EntryFraction(box, travel, g->GetAABB(0)), pairs.size()});
    }
  }

  // The first touch; equal times go to the lower collider id, then to the earlier pair. The
  // pairs come off a heap by entry, equal entries in the order found, and the layers' rules are
  // asked only of the pairs taken: the first touch comes after a few of the hundreds.
  const auto later = [](const Pair& a, const Pair& b) {
    return a.entry != b.entry ? a.entry > b.entry : a.order > b.order;
  };
  std::make_heap(pairs.begin(), pairs.end(), later);
  float best = 2;  // the fraction of the travel to the first touch
  const Pair* first = nullptr;
  for (auto end = pairs.end(); end != pairs.begin(); --end) {
    std::pop_heap(pairs.begin(), end, later);
    const Pair& pair = *(end - 1);  // stays where it is: the heap shrinks before it
    if (pair.entry > best) break;
    if (!ShouldCollide(pair.own, pair.other)) continue;
    b2TOIInput in;
    in.proxyA.Set(pair.own->GetShape(), 0);
    in.proxyB.Set(pair.other->GetShape(), 0);
    in.sweepA = sweep;
    in.sweepB = SweepOf(pair.other->GetBody(), {0, 0}, 0, 0);
    in.tMax = 1;
    b2TOIOutput out;
    b2TimeOfImpact(&out, &in);
    // As Box2D's own continuous step: a search that failed to converge is no touch.
    if (out.state != b2TOIOutput::e_touching && out.state != b2TOIOutput::e_overlapped) continue;
    const float at = out.state == b2TOIOutput::e_overlapped ? 0.0f : out.t;
    const auto id = RecordOf(pair.other)->id;
    const bool earlier =
        !first || at < best ||
        (at == best && (id < RecordOf(first->other)->id ||
                        (id == RecordOf(first->other)->id && pair.order < first->order)));
    if (earlier) {
      best = at;
      first = &pair;
    }
  }
  b2Fixture* bestOwn = first ? first->own : nullptr;
  b2Fixture* bestOther = first ? first->other : nullptr;
  if (!bestOther) return hit;

  // The point and normal on the other shape, with the cast shape where it stops.
  b2Transform stop = start;
  stop.p += best * travel;
  const b2DistanceOutput out = ShapeDistance(bestOwn->GetShape(), stop, bestOther->GetShape(),
                                             bestOther->GetBody()->GetTransform());
  const Vector2 towards = FromB2(out.pointA - out.pointB);
  const Vector2 normal = towards.SqrMagnitude() > 1e-12f ? towards.Normalized() : -dir;
  hit.collider = RecordOf(bestOther)->collider;
  hit.point = FromB2(out.pointB) + normal * ShapeRadius(bestOther->GetShape());
  hit.normal = normal;
  hit.fraction = best;
  hit.distance = best * length;
  return hit;
}

std::vector<Collider2D*> WorldImpl::OverlapPoint(Vector2 point, int layerMask, bool firstOnly) {
  Sync();
  struct Query : b2QueryCallback {
    b2Vec2 p{0, 0};
    int mask = ~0;
    std::vector<ColliderRecord*> hits;
    bool ReportFixture(b2Fixture* f) override {
      if (f->IsSensor()) return true;
      ColliderRecord* r = RecordOf(f);
      if (!InMask(r->layer, mask) || !f->TestPoint(p)) return true;
      if (std::find(hits.begin(), hits.end(), r) == hits.end()) hits.push_back(r);
      return true;
    }
  } query;
  query.p = ToB2(point);
  query.mask = layerMask;
  b2AABB box;
  box.lowerBound = query.p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = query.p + b2Vec2(1e-4f, 1e-4f);
  world.QueryAABB(&query, box);
  std::sort(query.hits.begin(), query.hits.end(),
            [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
  if (firstOnly && query.hits.size() > 1) query.hits.resize(1);
  std::vector<Collider2D*> out;
  for (ColliderRecord* h : query.hits) out.push_back(h->collider);
  return out;
}

}  // namespace engine::detail
