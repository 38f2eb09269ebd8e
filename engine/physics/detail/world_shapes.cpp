// A collider's Box2D fixtures and its body's mass: building the shapes from the collider's
// outline, taking them down, and the mass, centre and inertia the shapes give a dynamic body.

#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/conversions.h"
#include "engine/physics/detail/wake.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/rigidbody_2d.h"

#include <algorithm>

namespace engine::detail {

// Replaces the collider's fixtures with ones made from its current outline. The record must have a
// host, since the body is read without a test. A degenerate builder yields no shapes, so the
// collider then ends up with no fixtures.
void WorldImpl::Build(ColliderRecord& cr) {
  Collider2D* c = cr.collider;
  // Reads hardRebuild before the next line clears it: a hard rebuild does not defer the exits of
  // the old fixtures' pairs, any other does.
  DestroyFixtures(cr, !cr.hardRebuild);
  cr.hardRebuild = false;
  cr.shapeDirty = false;
  ShapeBuilder builder(cr.builtFrame);
  if (!builder.degenerate()) c->BuildShapes(builder);

  b2FixtureDef def;
  def.friction = c->_material.friction;
  def.restitution = c->_material.bounciness;
  def.density = 0;  // the mass is set explicitly after every change
  def.isSensor = c->_isTrigger;
  // Each fixture carries the address of its record, so the record must not move or die while its
  // fixtures exist.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&cr);
  b2Body* body = cr.host->body;
  for (const b2CircleShape& s : builder.circles) {
    def.shape = &s;
    cr.fixtures.push_back(body->CreateFixture(&def));
  }
  for (const b2PolygonShape& s : builder.polygons) {
    def.shape = &s;
    cr.fixtures.push_back(body->CreateFixture(&def));
  }
  // The collider's own thickness is scaled by the smaller axis: 0.5 at scale (2, 3) gives 1. Zero
  // or less becomes kNoThickness, the value UpdateBodyShapeInfo starts its minimum from.
  const Vector2 scale = builder.scale();
  const float thickness = c->Thickness() * std::min(scale.x, scale.y);
  cr.thickness = thickness > 0 ? thickness : kNoThickness;
  cr.extent = builder.extent;
  cr.host->massDirty = true;
  if (body->GetType() != b2_staticBody) {
    body->SetAwake(true);
  } else if (body->IsEnabled()) {
    WakeOverlapping(world, body);
  }
}

void WorldImpl::DestroyFixtures(ColliderRecord& cr, bool deferExits) {
  if (cr.fixtures.empty() || !cr.host) return;
  // Has to come before the loop: destroying a fixture also destroys its contacts, and with them
  // the knowledge of what it touched.
  WakeTouching(cr.host->body, &cr);
  _pairs.SetDeferExits(deferExits);
  for (b2Fixture* f : cr.fixtures) cr.host->body->DestroyFixture(f);
  _pairs.SetDeferExits(false);
  cr.fixtures.clear();
  cr.host->massDirty = true;
}

// Triggers count towards the body's extent but not its thickness, and colliders without fixtures
// count towards neither.
void WorldImpl::UpdateBodyShapeInfo(BodyRecord& r) {
  r.thickness = kNoThickness;
  r.extent = 0;
  for (const ColliderRecord* cr : r.colliders) {
    if (cr->fixtures.empty()) continue;
    r.extent = std::max(r.extent, cr->extent);
    if (!cr->collider->_isTrigger) r.thickness = std::min(r.thickness, cr->thickness);
  }
}

void WorldImpl::ApplyMass(BodyRecord& r) {
  r.massDirty = false;
  if (!r.rigidbody || r.body->GetType() != b2_dynamicBody) return;
  float area = 0;
  b2Vec2 center(0, 0);
  float inertia = 0;  // about the body origin, at unit density
  auto accumulate = [&](bool sensors) {
    for (const ColliderRecord* cr : r.colliders) {
      for (const b2Fixture* f : cr->fixtures) {
        if (f->IsSensor() != sensors) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        area += md.mass;
        center += md.mass * md.center;
        inertia += md.I;
      }
    }
  };
  // Solid shapes alone decide the mass distribution; sensors are counted only when the solid area
  // is zero.
  accumulate(false);
  if (area <= 0) accumulate(true);

  b2MassData out;
  out.mass = r.rigidbody->_mass;
  out.center.SetZero();
  out.I = 0;
  if (area > 0) {
    center *= 1.0f / area;
    // Moves the inertia from the body origin to the centroid, then scales it from unit density to
    // the real mass. With area 2, inertia 5, centre (1, 0) and mass 4, this is (5 - 2 * 1) * (4 /
    // 2) = 6.
    const float centralI = (inertia - area * b2Dot(center, center)) * (out.mass / area);
    out.center =
        r.rigidbody->_hasCustomCenterOfMass ? ToB2(r.rigidbody->_customCenterOfMass) : center;
    if (centralI > 0) {
      // Box2D expects the inertia about the body origin, so the part owed to the chosen centre is
      // added back: 6 becomes 6 + 4 * 1 = 10 for centre (1, 0).
      out.I = centralI + out.mass * b2Dot(out.center, out.center);
      // Box2D asserts the central inertia it derives is positive; rounding must not trip it.
      if (!(out.I - out.mass * b2Dot(out.center, out.center) > 0.0f)) out.I = 0;
    }
  }
  r.body->SetMassData(&out);
}

}  // namespace engine::detail
