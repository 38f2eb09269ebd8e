// Distance, overlap and sweeps of placed Box2D shapes, and what the broad phase holds near them.

#include "engine/physics/detail/shape_geometry.h"

namespace engine::detail {

b2DistanceOutput ShapeDistance(const b2Shape* a, const b2Transform& ta, const b2Shape* b,
                               const b2Transform& tb) {
  b2DistanceInput in;
  // Child 0 is the whole shape for circles and polygons.
  in.proxyA.Set(a, 0);
  in.proxyB.Set(b, 0);
  in.transformA = ta;
  in.transformB = tb;
  in.useRadii = false;
  b2SimplexCache cache;
  // A zero count tells b2Distance that there is no earlier simplex to start from; the cache is
  // otherwise uninitialised.
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out;
}

bool ShapesOverlap(const b2Fixture* f, const b2Fixture* g) {
  // Circles of radius 1 and 0.5 with centres 1.4 apart overlap, as 1.4 < 1.5; two polygons must
  // come within the tiny tolerance.
  return ShapeDistance(f, g).distance <
         ShapeRadius(f->GetShape()) + ShapeRadius(g->GetShape()) + 10.0f * b2_epsilon;
}

void QueryNearby(const b2World& world, const b2AABB& box, std::vector<Nearby>& out) {
  out.clear();
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  struct Query {
    const b2BroadPhase* broadPhase;
    std::vector<Nearby>* out;
    bool QueryCallback(int32 proxyId) {
      const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      out->push_back({proxy->fixture, broadPhase->GetFatAABB(proxyId)});
      // Returning false would end the tree walk at this find.
      return true;
    }
  } query{&broadPhase, &out};
  broadPhase.Query(&query, box);
}

}  // namespace engine::detail
