// Colliders in the world: their records, the body that hosts them (the nearest Rigidbody2D up
// the hierarchy, else a static body of their own), and what a sync rebuilds.

#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"

#include <vector>

namespace engine::detail {

// Gives each enabled collider a host body and rebuilds its fixtures only when something they
// depend on changed. EnableCollider just lists a record without a host; the next SyncCollider
// finds the host, attaches and builds. Attach and Detach keep `host` and the host's `colliders`
// list in step. DisableCollider ends the collider's pairs before it detaches and deletes the
// record.
void WorldImpl::EnableCollider(Collider2D* c) {
  if (c->_live) return;
  auto* cr = new ColliderRecord;
  cr->world = this;
  cr->collider = c;
  cr->id = c->id();
  cr->layer = c->gameObject()->layer();
  cr->index = _colliders.size();
  _colliders.push_back(cr);
  c->_live.reset(cr);
}

void WorldImpl::DisableCollider(Collider2D* c, bool flush) {
  ColliderRecord* cr = c->_live.get();
  if (!cr) return;
  DestroyFixtures(*cr, false);  // touching pairs exit
  _pairs.ExitAll(*cr);          // pairs in limbo after a rebuild exit too
  Detach(*cr);
  SwapRemove(_colliders, cr);
  c->_live.reset();
  delete cr;
  if (flush) Flush();
}

// Disabling first can queue exit reports, so the purge comes last and drops those that name `c`.
// Hence also no flush.
void WorldImpl::ForgetCollider(Collider2D* c) {
  DisableCollider(c, false);
  _filter.Forget(c->id());
  PurgeReports(c);
}

void WorldImpl::MarkShapeDirty(Collider2D* c, bool hard) {
  if (ColliderRecord* cr = c->_live.get()) {
    cr->shapeDirty = true;
    // A soft mark after a hard one must not cancel it, so `hard` is only ever added here.
    cr->hardRebuild = cr->hardRebuild || hard;
  }
}

void WorldImpl::ApplyMaterial(Collider2D* c) {
  ColliderRecord* cr = c->_live.get();
  if (!cr || !cr->host) return;
  for (b2Fixture* f : cr->fixtures) {
    f->SetFriction(c->_material.friction);
    f->SetRestitution(c->_material.bounciness);
  }
  // Box2D mixes friction and restitution into a contact when it is made, so existing contacts keep
  // the old values until reset.
  for (b2ContactEdge* e = cr->host->body->GetContactList(); e; e = e->next) {
    b2Contact* k = e->contact;
    if (RecordOf(k->GetFixtureA()) == cr || RecordOf(k->GetFixtureB()) == cr) {
      k->ResetFriction();
      k->ResetRestitution();
    }
  }
}

bool WorldImpl::IsTouching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b) return false;
  return _pairs.IsTouching(PairKey::Of(a->id(), b->id()));
}

// Starts at the collider's own object and takes the first Rigidbody2D that is not retired, even a
// disabled one. It may create that body. Null means the collider needs a static body of its own.
BodyRecord* WorldImpl::ResolveHost(Collider2D* c) {
  for (GameObject* o = c->gameObject(); o; o = o->parent()) {
    for (int i = 0; i < o->componentCount(); ++i) {
      auto* rb = dynamic_cast<Rigidbody2D*>(o->GetComponentAt(i));
      if (!rb || rb->_retired) continue;
      return EnsureBody(rb);
    }
  }
  return nullptr;
}

void WorldImpl::SyncCollider(ColliderRecord& cr) {
  Collider2D* c = cr.collider;
  GameObject* object = c->gameObject();
  GameObject* parent = object->parent();
  if (cr.resolveHost || !cr.host || parent != cr.parentAtResolve) {
    cr.resolveHost = false;
    cr.parentAtResolve = parent;
    BodyRecord* want = ResolveHost(c);
    // A collider that finds no Rigidbody2D and already sits on its own static body keeps it,
    // rather than destroying it and making an equal one.
    if (!want && cr.host && cr.host->owner == c) want = cr.host;
    if (!want || want != cr.host) {
      Detach(cr);
      Attach(cr, want ? want : MakeStaticBody(cr));
    }
  }
  const int layer = object->layer();
  if (layer != cr.layer) {
    cr.layer = layer;
    Refilter(cr);
  }
  const Affine2 frame = FrameOf(c, cr.host->object());
  // `builtFrame` is the frame the fixtures were last built for. While it is equal and the shape is
  // not dirty, they are left alone.
  if (cr.shapeDirty || !(frame == cr.builtFrame)) {
    cr.builtFrame = frame;
    Build(cr);
  }
}

void WorldImpl::Attach(ColliderRecord& cr, BodyRecord* host) {
  cr.host = host;
  host->colliders.push_back(&cr);
  // Fixtures belong to one body, so a new host needs new ones; SyncCollider builds them later in
  // the same call.
  cr.shapeDirty = true;
}

void WorldImpl::Detach(ColliderRecord& cr) {
  BodyRecord* host = cr.host;
  if (!host) return;
  DestroyFixtures(cr, false);
  std::erase(host->colliders, &cr);
  cr.host = nullptr;
  // A static body made for this collider has no other use and goes with it. A rigid body stays,
  // and its mass is worked out again without this collider.
  if (host->owner == cr.collider) {
    DestroyBodyRecord(host);
  } else {
    UpdateBodyShapeInfo(*host);
    ApplyMass(*host);
  }
}

}  // namespace engine::detail
