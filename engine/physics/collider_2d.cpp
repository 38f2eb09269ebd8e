/*
 * Connects a collider component to its record in the physics world, reached through _live while it
 * has one. Setters store the value and, when there is a record, tell the world about the change.
 * The queries that read fixtures call SyncOne first so that pending changes are included. Without
 * a record those queries return an empty answer, such as false, zero or an invalid distance.
 */
#include "engine/physics/collider_2d.h"

#include "engine/physics/detail/conversions.h"
#include "engine/physics/detail/shape_geometry.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::FromB2;

Collider2D::~Collider2D() {
  if (_live) {
    // With no record the world is still told to forget this collider, provided the current context
    // has a physics world.
    _live->world->ForgetCollider(this);
  } else if (PhysicsWorld* world = EngineContext::Current().physics()) {
    world->impl().ForgetCollider(this);
  }
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* world = EngineContext::Current().physics()) world->impl().EnableCollider(this);
}

void Collider2D::OnDisable() {
  if (_live) _live->world->DisableCollider(this, true);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  if (_live) _live->world->MarkShapeDirty(this, true);
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
  _material = material;
  if (_live) _live->world->ApplyMaterial(this);
}

void Collider2D::SetOffset(Vector2 offset) {
  _offset = offset;
  MarkShapeDirty();
}

void Collider2D::MarkShapeDirty() {
  if (_live) _live->world->MarkShapeDirty(this, false);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The recorded host is trusted only while it is not waiting to be resolved again. Otherwise the
  // search climbs from the collider's own object, so the nearest Rigidbody2D wins.
  if (_live && _live->host && !_live->resolveHost) return _live->host->rigidbody;
  for (GameObject* o = gameObject(); o; o = o->parent()) {
    if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
  }
  return nullptr;
}

int Collider2D::layer() const { return gameObject()->layer(); }

Bounds2D Collider2D::bounds() const {
  const Vector2 at = transform().position().xy();
  Bounds2D box{at, at};
  if (!_live) return box;
  _live->world->SyncOne(this);
  // The first fixture replaces the starting box instead of growing it; otherwise the object's
  // position would be included even when the offset puts the shapes elsewhere.
  bool any = false;
  for (const b2Fixture* f : _live->fixtures) {
    b2AABB aabb;
    f->GetShape()->ComputeAABB(&aabb, f->GetBody()->GetTransform(), 0);
    if (f->GetShape()->GetType() == b2Shape::e_polygon) {  // without Box2D's polygon skin
      // Only polygons are shrunk: a circle's m_radius is its real size, not a skin.
      const b2Vec2 skin(f->GetShape()->m_radius, f->GetShape()->m_radius);
      aabb.lowerBound += skin;
      aabb.upperBound -= skin;
    }
    const Vector2 lo = FromB2(aabb.lowerBound), hi = FromB2(aabb.upperBound);
    box.min = any ? Vector2{std::min(box.min.x, lo.x), std::min(box.min.y, lo.y)} : lo;
    box.max = any ? Vector2{std::max(box.max.x, hi.x), std::max(box.max.y, hi.y)} : hi;
    any = true;
  }
  return box;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  if (!_live) return false;
  _live->world->SyncOne(this);
  for (const b2Fixture* f : _live->fixtures) {
    if (f->TestPoint({point.x, point.y})) return true;
  }
  return false;
}

ColliderDistance2D Collider2D::Distance(const Collider2D* other) const {
  ColliderDistance2D best;
  if (!_live || !other || !other->_live) return best;
  _live->world->SyncOne(this);
  other->_live->world->SyncOne(other);
  for (const b2Fixture* f : _live->fixtures) {
    for (const b2Fixture* g : other->_live->fixtures) {
      const b2DistanceOutput out = detail::ShapeDistance(f, g);
      const float ra = detail::ShapeRadius(f->GetShape()), rb = detail::ShapeRadius(g->GetShape());
      // The radii are taken off afterwards: for two circles with out.distance 3 and radii 1 and
      // 0.5, d is 1.5, and the points below move 1 and 0.5 along the normal to reach the surfaces.
      const float d = out.distance - ra - rb;
      // On a tie the pair of fixtures found first is kept.
      if (best.isValid && d >= best.distance) continue;
      best.isValid = true;
      Vector2 pa = FromB2(out.pointA), pb = FromB2(out.pointB);
      const Vector2 n = (pb - pa).Normalized();
      if (d <= 0) {
        best.isOverlapped = true;
        best.distance = 0;
        best.normal = {};
      } else {
        best.isOverlapped = false;
        best.distance = d;
        best.normal = n;
        pa += n * ra;
        pb -= n * rb;
      }
      best.pointA = pa;
      best.pointB = pb;
      // No later pair can be closer than an overlap, so the search ends. The points are then left
      // as ShapeDistance gave them, not moved by the radii.
      if (best.isOverlapped) return best;
    }
  }
  return best;
}

RaycastHit2D Collider2D::Cast(Vector2 direction, float distance,
                              const ContactFilter2D& filter) const {
  return _live ? _live->world->Cast(this, direction, distance, filter) : RaycastHit2D{};
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  return _live && _live->world->IsTouching(this, other);
}

int Collider2D::shapeCount() const {
  if (!_live) return 0;
  _live->world->SyncOne(this);
  return static_cast<int>(_live->fixtures.size());
}

}  // namespace engine
