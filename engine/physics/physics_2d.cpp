/*
 * Forwards static calls to the physics world of the current engine context, which is looked up
 * anew on each call. Without a world the setters do nothing and the queries give an empty result:
 * zero, nullptr, an empty list or a hit with no collider. The overlap and ray queries sync
 * transforms inside WorldImpl, so callers need not call SyncTransforms before them.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine_context.h"

namespace engine {

namespace {
detail::WorldImpl* World() {
  PhysicsWorld* world = EngineContext::Current().physics();
  return world ? &world->impl() : nullptr;
}
}  // namespace

Vector2 Physics2D::gravity() {
  PhysicsWorld* world = EngineContext::Current().physics();
  return world ? world->gravity() : Vector2{};
}

void Physics2D::SetGravity(Vector2 gravity) {
  if (PhysicsWorld* world = EngineContext::Current().physics()) world->SetGravity(gravity);
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
  // The arguments are checked before the world is, so a bad pair is logged even when no world
  // exists.
  if (!a || !b || a == b) {
    Log::Error("Physics2D::IgnoreCollision needs two different colliders");
    return;
  }
  if (detail::WorldImpl* w = World()) w->SetIgnored(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
  detail::WorldImpl* w = World();
  // The null tests must stay ahead of the id() calls. Pairs are looked up by collider id, not by
  // address.
  return w && a && b && w->IsIgnored(a->id(), b->id());
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (detail::WorldImpl* w = World()) w->SetLayerIgnored(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  detail::WorldImpl* w = World();
  return w && w->IsLayerIgnored(layerA, layerB);
}

int Physics2D::OverlapCollider(Collider2D* collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results) {
  // WorldImpl clears the list too, but without a world it is not reached, and old results would
  // remain beside a count of 0.
  results.clear();
  detail::WorldImpl* w = World();
  return w ? w->OverlapCollider(collider, filter, results) : 0;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  detail::WorldImpl* w = World();
  return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  detail::WorldImpl* w = World();
  if (!w) return nullptr;
  // WorldImpl sorts the hits by id before cutting the list to one, so the collider returned is the
  // one with the lowest id.
  std::vector<Collider2D*> hits = w->OverlapPoint(point, layerMask, true);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  detail::WorldImpl* w = World();
  return w ? w->OverlapPoint(point, layerMask, false) : std::vector<Collider2D*>{};
}

void Physics2D::SyncTransforms() {
  if (detail::WorldImpl* w = World()) w->Sync();
}

}  // namespace engine
