#include "engine/physics/detail/world_impl.h"

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine::detail {

b2DistanceOutput ShapeDistance(const b2Fixture* f, const b2Fixture* g) {
  b2DistanceInput in;
  in.proxyA.Set(f->GetShape(), 0);
  in.proxyB.Set(g->GetShape(), 0);
  in.transformA = f->GetBody()->GetTransform();
  in.transformB = g->GetBody()->GetTransform();
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out;
}

namespace {

constexpr float kTwoPi = 2 * kPi;
/// A continuous body that would move farther than this share of a thinnest feature in a step is
/// checked for impacts: beyond about half, Box2D's push-out can choose the far side.
constexpr float kContinuousFraction = 0.5f;
/// At most this many passes settle the impact times of fast bodies that meet each other.
constexpr int kClampPasses = 8;
/// Box2D caps travel per step (b2_maxTranslation, b2_maxRotation); longer moves teleport.
constexpr float kMaxMove = 0.9f * b2_maxTranslation;
constexpr float kMaxTurn = 0.9f * b2_maxRotation;
/// Circles smaller than this are left out (Box2D's contact slop is larger).
constexpr float kMinRadius = b2_linearSlop;
/// Longest ray Box2D is asked to cast (metres).
constexpr float kMaxRayLength = 1e4f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

float AngleOf(const Quaternion& q) { return q.EulerAngles().z * kDeg2Rad; }
/// `angle` plus whole turns, as close as possible to `reference` (radians).
float NearAngle(float angle, float reference) {
  return reference + std::remainder(angle - reference, kTwoPi);
}

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

bool InMask(int layer, int mask) {
  return layer < 0 || layer > 31 || ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

/// An object's local transform as a 2D affine map (the rotation projected on the xy plane).
Affine2 LocalAffine(const Transform& t) {
  const Quaternion q = t.localRotation();
  const Vector3 s = t.localScale();
  const Vector3 p = t.localPosition();
  const float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  const float r01 = 2 * (q.x * q.y - q.w * q.z);
  const float r10 = 2 * (q.x * q.y + q.w * q.z);
  const float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  return {r00 * s.x, r01 * s.y, r10 * s.x, r11 * s.y, p.x, p.y};
}

/// Collider-local space -> the space of the body on `bodyObject` (its origin and rotation).
/// Built from local transforms only, so it does not change as the body moves.
Affine2 FrameOf(const Collider2D* c, const GameObject* bodyObject) {
  if (c->gameObject() == bodyObject) {  // the common case: just the object's scale
    const Vector3 s = bodyObject->transform().lossyScale();
    return Affine2{s.x, 0, 0, s.y, 0, 0};
  }
  Affine2 f;
  for (const GameObject* o = c->gameObject(); o && o != bodyObject; o = o->parent()) {
    f = Affine2::Compose(LocalAffine(o->transform()), f);
  }
  const Vector3 s = bodyObject->transform().lossyScale();
  return Affine2::Compose(Affine2{s.x, 0, 0, s.y, 0, 0}, f);
}

/// Overlap of two fixtures' exact shapes (without the polygon skin).
bool ShapesOverlap(const b2Fixture* f, const b2Fixture* g) {
  return ShapeDistance(f, g).distance <
         ShapeRadius(f->GetShape()) + ShapeRadius(g->GetShape()) + 10.0f * b2_epsilon;
}

/// Wakes the bodies touching `body` (through `only`'s fixtures when given): they must not float
/// asleep where a shape went away.
void WakeTouching(b2Body* body, const ColliderRecord* only = nullptr) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    const b2Contact* k = e->contact;
    if (!k->IsTouching()) continue;
    if (only && WorldImpl::RecordOf(k->GetFixtureA()) != only &&
        WorldImpl::RecordOf(k->GetFixtureB()) != only) {
      continue;
    }
    e->other->SetAwake(true);
  }
}

/// Wakes the bodies whose boxes overlap `body`'s shapes: sleeping bodies make no new contacts
/// with a static shape that moved or appeared.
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

template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
  const std::size_t i = item->index;
  list[i] = list.back();
  list[i]->index = i;
  list.pop_back();
}

}  // namespace

// ---- small types ----

Affine2 Affine2::Compose(const Affine2& o, const Affine2& i) {
  return {o.a * i.a + o.b * i.c,          o.a * i.b + o.b * i.d,  //
          o.c * i.a + o.d * i.c,          o.c * i.b + o.d * i.d,  //
          o.a * i.tx + o.b * i.ty + o.tx, o.c * i.tx + o.d * i.ty + o.ty};
}

GameObject* BodyRecord::object() const {
  return rigidbody ? rigidbody->gameObject() : owner->gameObject();
}

ShapeBuilder::ShapeBuilder(const Affine2& frame) : _frame(frame), _rigid(frame) {
  _sx = std::hypot(frame.a, frame.c);
  _sy = std::hypot(frame.b, frame.d);
  if (!degenerate()) {
    _rigid.a /= _sx;
    _rigid.c /= _sx;
    _rigid.b /= _sy;
    _rigid.d /= _sy;
  }
}

void ShapeBuilder::AddCircleScaled(Vector2 scaledCenter, float radius) {
  if (degenerate() || !(radius >= kMinRadius) || !std::isfinite(radius)) {
    ++skipped;
    return;
  }
  b2CircleShape shape;
  shape.m_p = ToB2(_rigid.Apply(scaledCenter));
  shape.m_radius = radius;
  circles.push_back(shape);
  extent = std::max(extent, shape.m_p.Length() + radius);
}

void ShapeBuilder::AddPolygon(const Vector2* points, int count) {
  if (degenerate() || count < 3 || count > b2_maxPolygonVertices) {
    ++skipped;
    return;
  }
  b2Vec2 out[b2_maxPolygonVertices];
  for (int i = 0; i < count; ++i) out[i] = ToB2(_frame.Apply(points[i]));
  AddBodyPolygon(out, count, _frame.a * _frame.d - _frame.b * _frame.c < 0);
}

void ShapeBuilder::AddPolygonScaled(const Vector2* points, int count) {
  if (degenerate() || count < 3 || count > b2_maxPolygonVertices) {
    ++skipped;
    return;
  }
  b2Vec2 out[b2_maxPolygonVertices];
  for (int i = 0; i < count; ++i) out[i] = ToB2(_rigid.Apply(points[i]));
  AddBodyPolygon(out, count, _rigid.a * _rigid.d - _rigid.b * _rigid.c < 0);
}

void ShapeBuilder::AddBodyPolygon(b2Vec2* points, int count, bool mirrored) {
  if (mirrored) std::reverse(points, points + count);
  // Box2D aborts on a polygon it cannot use; only pieces it takes unchanged go in.
  Vector2 check[b2_maxPolygonVertices];
  for (int i = 0; i < count; ++i) check[i] = FromB2(points[i]);
  if (!ConvexPieceProblem(std::span<const Vector2>(check, count)).empty()) {
    ++skipped;
    return;
  }
  b2PolygonShape shape;
  shape.Set(points, count);
  polygons.push_back(shape);
  for (int i = 0; i < count; ++i) extent = std::max(extent, points[i].Length());
}

// ---- the world ----

WorldImpl::WorldImpl() : world(b2Vec2(0.0f, -9.81f)) {
  world.SetContactListener(this);
  world.SetContactFilter(this);
  world.SetDestructionListener(this);
  b2BodyDef def;
  _ground = world.CreateBody(&def);
  for (auto& m : _layerMasks) m = 0xFFFFFFFFu;
}

WorldImpl::~WorldImpl() {
  // Components outlive the world only when the engine is torn down out of order: let go of them.
  _muted = true;
  for (BodyRecord* r : _bodies) {
    if (r->rigidbody) r->rigidbody->_live.reset();
    delete r;
  }
  for (ColliderRecord* cr : _colliders) {
    cr->collider->_live.reset();
    delete cr;
  }
  for (JointRecord* jr : _joints) {
    jr->joint->_live.reset();
    delete jr;
  }
  world.SetContactListener(nullptr);
  world.SetContactFilter(nullptr);
  world.SetDestructionListener(nullptr);
}

// ---- frame ----

void WorldImpl::Step(float dt) {
  Sync();
  PrepareMoves(dt);
  ClampFastBodies(dt);
  ++_stepCount;
  world.Step(dt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
  RestoreClampedBodies();
  FinishMoves();
  WriteBack();
  SettleLimbo();
  CollectStays();
  Flush();
}

void WorldImpl::Sync() {
  if (_syncing || world.IsLocked()) return;
  _syncing = true;
  for (BodyRecord* r : EnabledBodies()) SyncBodyPose(*r);
  for (std::size_t i = 0; i < _colliders.size(); ++i) SyncCollider(*_colliders[i]);
  for (BodyRecord* r : _bodies) {
    if (!r->massDirty) continue;
    UpdateBodyShapeInfo(*r);
    ApplyMass(*r);
  }
  for (std::size_t i = 0; i < _joints.size(); ++i) {
    if (!_joints[i]->handle) TryCreateJoint(*_joints[i]);
  }
  _syncing = false;
}

void WorldImpl::SyncOne(const Collider2D* c) {
  ColliderRecord* cr = c->_live.get();
  if (!cr || _syncing || world.IsLocked()) return;
  _syncing = true;
  SyncCollider(*cr);
  SyncBodyPose(*cr->host);
  if (cr->host->massDirty) {
    UpdateBodyShapeInfo(*cr->host);
    ApplyMass(*cr->host);
  }
  _syncing = false;
}

void WorldImpl::SyncBodyPose(BodyRecord& r) {
  if (!r.body->IsEnabled()) return;
  const Transform& t = r.object()->transform();
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  if (p == r.syncedPosition && q == r.syncedRotation) return;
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
  if (cr.shapeDirty || !(frame == cr.builtFrame)) {
    cr.builtFrame = frame;
    Build(cr);
  }
}

void WorldImpl::Attach(ColliderRecord& cr, BodyRecord* host) {
  cr.host = host;
  host->colliders.push_back(&cr);
  cr.shapeDirty = true;
}

void WorldImpl::Detach(ColliderRecord& cr) {
  BodyRecord* host = cr.host;
  if (!host) return;
  DestroyFixtures(cr, false);
  std::erase(host->colliders, &cr);
  cr.host = nullptr;
  if (host->owner == cr.collider) {
    DestroyBodyRecord(host);
  } else {
    UpdateBodyShapeInfo(*host);
    ApplyMass(*host);
  }
}

BodyRecord* WorldImpl::MakeStaticBody(ColliderRecord& cr) {
  auto* r = new BodyRecord;
  r->world = this;
  r->owner = cr.collider;
  const Transform& t = cr.collider->transform();
  b2BodyDef def;
  def.type = b2_staticBody;
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  def.position.Set(p.x, p.y);
  def.angle = AngleOf(q);
  def.userData.pointer = reinterpret_cast<uintptr_t>(r);
  r->body = world.CreateBody(&def);
  r->syncedPosition = p;
  r->syncedRotation = q;
  r->lastPosition = r->body->GetPosition();
  r->lastAngle = r->body->GetAngle();
  r->index = _bodies.size();
  _bodies.push_back(r);
  _enabledBodiesStale = true;
  return r;
}

void WorldImpl::DestroyBodyRecord(BodyRecord* r) {
  WakeTouching(r->body);
  world.DestroyBody(r->body);
  SwapRemove(_bodies, r);
  _enabledBodiesStale = true;
  delete r;
}

void WorldImpl::Build(ColliderRecord& cr) {
  Collider2D* c = cr.collider;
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
  WakeTouching(cr.host->body, &cr);
  _deferExits = deferExits;
  for (b2Fixture* f : cr.fixtures) cr.host->body->DestroyFixture(f);
  _deferExits = false;
  cr.fixtures.clear();
  cr.host->massDirty = true;
}

void WorldImpl::Refilter(ColliderRecord& cr) {
  for (b2Fixture* f : cr.fixtures) f->Refilter();
}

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
  accumulate(false);
  if (area <= 0) accumulate(true);

  b2MassData out;
  out.mass = r.rigidbody->_mass;
  out.center.SetZero();
  out.I = 0;
  if (area > 0) {
    center *= 1.0f / area;
    out.center = center;
    const float centralI = (inertia - area * b2Dot(center, center)) * (out.mass / area);
    if (centralI > 0) {
      out.I = centralI + out.mass * b2Dot(center, center);
      // Box2D asserts the central inertia it derives is positive; rounding must not trip it.
      if (!(out.I - out.mass * b2Dot(out.center, out.center) > 0.0f)) out.I = 0;
    }
  }
  r.body->SetMassData(&out);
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

namespace {

float Travel(float t, b2Vec2 d, float turn, float reach) {
  return t * (d.Length() + std::fabs(turn) * reach);
}

b2Sweep SweepOf(const b2Body* b, b2Vec2 d, float turn, float t) {
  b2Sweep s;
  s.localCenter = b->GetLocalCenter();
  s.c0 = b->GetWorldCenter();
  s.a0 = b->GetAngle();
  s.c = s.c0 + t * d;
  s.a = s.a0 + t * turn;
  s.alpha0 = 0;
  return s;
}

/// A box and where it goes: moved by `d`, widened by `turn` for rotation.
b2AABB Swept(b2AABB box, b2Vec2 d, float turn) {
  b2AABB end = box;
  end.lowerBound += d;
  end.upperBound += d;
  box.Combine(end);
  box.lowerBound -= b2Vec2(turn, turn);
  box.upperBound += b2Vec2(turn, turn);
  return box;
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

// Continuous collision without Box2D bullets (whose time-of-impact sub-steps move a hit body
// without its neighbours and, in a pile, take very long). Before the step, each continuous body
// that would travel farther than half a thinnest feature is swept against what is near it; one
// that would hit something is slowed for this step so that it arrives at the first contact, and
// the step's solver meets the impact at full speed in the next step. Bodies that move together
// (a piece's nested rings) are not swept against each other.
void WorldImpl::ClampFastBodies(float dt) {
  _motions.clear();
  const b2Vec2 gravity = world.GetGravity();
  float thinnest = kNoThickness;
  float fastest = 0;
  // A disabled body has no shapes in the broad phase, so no query finds its record.
  for (BodyRecord* r : EnabledBodies()) {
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
                   r->rigidbody->_collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    if (m.continuous) thinnest = std::min(thinnest, r->thickness);
    fastest = std::max(fastest, Travel(1, m.d, m.turn, m.reach));
    r->motion = static_cast<int>(_motions.size());
    _motions.push_back(m);
  }
  if (thinnest == kNoThickness || fastest <= kContinuousFraction * thinnest) return;

  // One broad-phase query around a body's whole path, then each fixture's box picks its
  // candidates from it: the tree reports leaves in one fixed order and F.t only shrinks while
  // the body is handled, so each fixture sees the very candidates, in the very order, a query
  // of its own would give.
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  struct Query {
    const b2BroadPhase* broadPhase;
    std::vector<Nearby>* out;
    bool QueryCallback(int32 proxyId) {
      const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      out->push_back({proxy->fixture, broadPhase->GetFatAABB(proxyId)});
      return true;
    }
  } query{&broadPhase, &_nearby};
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
      _nearby.clear();
      broadPhase.Query(&query, around);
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
            auto* orec = reinterpret_cast<BodyRecord*>(ob->GetUserData().pointer);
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
            if (relative <= pairLimit || !ShouldCollide(f, g) || JointKeepsApart(fb, ob)) continue;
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

void WorldImpl::RestoreClampedBodies() {
  // Keep what the step did to the velocity (contacts, gravity, damping) on top of the original.
  for (const Motion& m : _motions) {
    if (m.t >= 1) continue;
    b2Body* b = m.r->body;
    b->SetLinearVelocity(m.velocity + (b->GetLinearVelocity() - m.clampedVelocity));
    b->SetAngularVelocity(m.angularVelocity + (b->GetAngularVelocity() - m.clampedAngularVelocity));
  }
  _motions.clear();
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

// ---- rigid bodies ----

BodyRecord* WorldImpl::EnsureBody(Rigidbody2D* rb) {
  if (rb->_live) return rb->_live.get();
  if (rb->_retired) return nullptr;
  auto* r = new BodyRecord;
  r->world = this;
  r->rigidbody = rb;
  const Transform& t = rb->transform();
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  b2BodyDef def;
  def.type = ToB2(rb->_bodyType);
  def.position.Set(p.x, p.y);
  def.angle = AngleOf(q);
  def.linearVelocity = ToB2(rb->_velocity);
  def.angularVelocity = rb->_angularVelocity * kDeg2Rad;
  def.linearDamping = rb->_drag;
  def.angularDamping = rb->_angularDrag;
  def.gravityScale = rb->_gravityScale;
  def.fixedRotation = rb->freezeRotation();
  def.enabled = rb->enabled() && rb->gameObject()->activeInHierarchy() && rb->_simulated;
  def.userData.pointer = reinterpret_cast<uintptr_t>(r);
  r->body = world.CreateBody(&def);
  r->syncedPosition = p;
  r->syncedRotation = q;
  r->lastPosition = r->body->GetPosition();
  r->lastAngle = r->body->GetAngle();
  r->index = _bodies.size();
  _bodies.push_back(r);
  _enabledBodiesStale = true;
  rb->_live.reset(r);
  ApplyMass(*r);
  // Colliders already in the world below it may belong to it now.
  for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>()) {
    if (c->_live) c->_live->resolveHost = true;
  }
  return r;
}

const std::vector<BodyRecord*>& WorldImpl::EnabledBodies() {
  if (_enabledBodiesStale) {
    _enabledBodiesStale = false;
    _enabledBodies.clear();
    for (BodyRecord* r : _bodies) {
      if (r->body->IsEnabled()) _enabledBodies.push_back(r);
    }
  }
  return _enabledBodies;
}

void WorldImpl::EnableBody(BodyRecord& r, bool enabled) {
  r.body->SetEnabled(enabled);
  _enabledBodiesStale = true;
}

void WorldImpl::RigidbodyEnabled(Rigidbody2D* rb) {
  BodyRecord* r = EnsureBody(rb);
  if (!r) return;
  const Transform& t = rb->transform();
  Teleport(*r, t.position(), t.rotation());
  EnableBody(*r, rb->_simulated);
}

void WorldImpl::RigidbodyDisabled(Rigidbody2D* rb) {
  if (!rb->_live) return;
  WakeTouching(rb->_live->body);
  EnableBody(*rb->_live.get(), false);
  Flush();
}

void WorldImpl::ApplySimulated(Rigidbody2D* rb) {
  BodyRecord* r = rb->_live.get();
  if (!r) return;
  const bool on = rb->_simulated && rb->isActiveAndEnabled();
  if (on == r->body->IsEnabled()) return;
  if (on) {
    const Transform& t = rb->transform();
    Teleport(*r, t.position(), t.rotation());
    EnableBody(*r, true);
  } else {
    WakeTouching(r->body);
    EnableBody(*r, false);
    Flush();
  }
}

void WorldImpl::RemoveBody(Rigidbody2D* rb, bool flush) {
  BodyRecord* r = rb->_live.get();
  if (!r) return;
  rb->_velocity = FromB2(r->body->GetLinearVelocity());
  rb->_angularVelocity = r->body->GetAngularVelocity() * kRad2Deg;
  for (ColliderRecord* cr : r->colliders) {
    DestroyFixtures(*cr, false);
    cr->host = nullptr;
    cr->resolveHost = true;
  }
  r->colliders.clear();
  rb->_live.reset();
  DestroyBodyRecord(r);
  if (flush) Flush();
}

void WorldImpl::ApplyBodyType(Rigidbody2D* rb) {
  BodyRecord* r = rb->_live.get();
  if (!r) return;
  WakeTouching(r->body);
  r->body->SetType(ToB2(rb->_bodyType));
  ApplyMass(*r);
  Flush();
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

// ---- colliders ----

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
  DestroyFixtures(*cr, false);                  // touching pairs exit
  const std::vector<PairKey> left = cr->pairs;  // pairs in limbo after a rebuild exit too
  for (const PairKey& key : left) {
    if (PairState* ps = FindPair(key)) {
      EmitExit(*ps);
      RemovePair(key);
    }
  }
  Detach(*cr);
  SwapRemove(_colliders, cr);
  c->_live.reset();
  delete cr;
  if (flush) Flush();
}

void WorldImpl::ForgetCollider(Collider2D* c) {
  DisableCollider(c, false);
  const std::uint64_t id = c->id();
  std::erase_if(_ignored, [id](const PairKey& k) { return k.lo == id || k.hi == id; });
  PurgeReports(c);
}

void WorldImpl::MarkShapeDirty(Collider2D* c, bool hard) {
  if (ColliderRecord* cr = c->_live.get()) {
    cr->shapeDirty = true;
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
  auto it = _pairs.find(PairKey::Of(a->id(), b->id()));
  return it != _pairs.end() && (it->second.touching > 0 || it->second.limbo);
}

// ---- joints ----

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
  jr.handle = nullptr;
}

void WorldImpl::TryCreateJoint(JointRecord& jr) {
  Joint2D* j = jr.joint;
  Rigidbody2D* own = j->attachedRigidbody();
  if (!own) {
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
  handle->GetUserData().pointer = reinterpret_cast<uintptr_t>(&jr);
  jr.handle = handle;
}

// ---- filtering ----

void WorldImpl::SetIgnored(Collider2D* a, Collider2D* b, bool ignore) {
  const PairKey key = PairKey::Of(a->id(), b->id());
  if (ignore) {
    _ignored.insert(key);
  } else {
    _ignored.erase(key);
  }
  for (Collider2D* c : {a, b}) {
    ColliderRecord* cr = c->_live.get();
    if (!cr) continue;
    Refilter(*cr);
    if (cr->host) WakeTouching(cr->host->body, cr);  // a pair that stops touching must not float
  }
}

bool WorldImpl::IsIgnored(std::uint64_t a, std::uint64_t b) const {
  return _ignored.count(PairKey::Of(a, b)) > 0;
}

void WorldImpl::SetLayerIgnored(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
               std::to_string(b));
    return;
  }
  if (ignore) {
    _layerMasks[a] &= ~(1u << b);
    _layerMasks[b] &= ~(1u << a);
  } else {
    _layerMasks[a] |= 1u << b;
    _layerMasks[b] |= 1u << a;
  }
  for (ColliderRecord* cr : _colliders) Refilter(*cr);
}

bool WorldImpl::IsLayerIgnored(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return ((_layerMasks[a] >> b) & 1u) == 0;
}

bool WorldImpl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const ColliderRecord* a = RecordOf(fa);
  const ColliderRecord* b = RecordOf(fb);
  if (!a || !b) return true;
  if (IsLayerIgnored(a->layer, b->layer)) return false;
  return _ignored.empty() || !_ignored.count(PairKey::Of(a->id, b->id));
}

// ---- queries ----

int WorldImpl::OverlapCollider(Collider2D* c, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& out) {
  out.clear();
  Sync();
  ColliderRecord* cr = c ? c->_live.get() : nullptr;
  if (!cr) return 0;
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  };
  std::vector<ColliderRecord*> hits;
  for (b2Fixture* f : cr->fixtures) {
    Query query;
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

  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  };
  float best = 2;  // the fraction of the travel to the first touch
  b2Fixture* bestOwn = nullptr;
  b2Fixture* bestOther = nullptr;
  for (b2Fixture* f : cr->fixtures) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, start, 0);
    Query query;
    world.QueryAABB(&query, Swept(box, travel, 0));
    for (b2Fixture* g : query.found) {
      const ColliderRecord* gr = RecordOf(g);
      if (!gr || gr == cr || g->GetBody() == own) continue;
      if (g->IsSensor() && !filter.useTriggers) continue;
      if (filter.useLayerMask && !InMask(gr->layer, filter.layerMask)) continue;
      if (!ShouldCollide(f, g)) continue;
      b2TOIInput in;
      in.proxyA.Set(f->GetShape(), 0);
      in.proxyB.Set(g->GetShape(), 0);
      in.sweepA = sweep;
      in.sweepB = SweepOf(g->GetBody(), {0, 0}, 0, 0);
      in.tMax = 1;
      b2TOIOutput out;
      b2TimeOfImpact(&out, &in);
      // As Box2D's own continuous step: a search that failed to converge is no touch.
      if (out.state != b2TOIOutput::e_touching && out.state != b2TOIOutput::e_overlapped) continue;
      const float at = out.state == b2TOIOutput::e_overlapped ? 0.0f : out.t;
      if (at < best || (at == best && gr->id < RecordOf(bestOther)->id)) {
        best = at;
        bestOwn = f;
        bestOther = g;
      }
    }
  }
  if (!bestOther) return hit;

  // The point and normal on the other shape, with the cast shape where it stops.
  b2DistanceInput in;
  in.proxyA.Set(bestOwn->GetShape(), 0);
  in.proxyB.Set(bestOther->GetShape(), 0);
  in.transformA = start;
  in.transformA.p += best * travel;
  in.transformB = bestOther->GetBody()->GetTransform();
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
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

// ---- contacts and reports ----

PairState* WorldImpl::FindPair(const PairKey& key) {
  auto it = _pairs.find(key);
  return it == _pairs.end() ? nullptr : &it->second;
}

void WorldImpl::RemovePair(const PairKey& key) {
  auto it = _pairs.find(key);
  if (it == _pairs.end()) return;
  PairState& ps = it->second;
  std::erase(ps.a->pairs, key);
  std::erase(ps.b->pairs, key);
  const std::size_t i = ps.activeIndex;
  _active[i] = _active.back();
  _pairs.find(_active[i])->second.activeIndex = i;
  _active.pop_back();
  _pairs.erase(it);
}

namespace {
Vector2 VelocityOf(const ColliderRecord* cr) {
  return cr && cr->host ? FromB2(cr->host->body->GetLinearVelocity()) : Vector2{};
}
Rigidbody2D* RigidbodyOf(const ColliderRecord* cr) {
  return cr && cr->host ? cr->host->rigidbody : nullptr;
}
}  // namespace

void WorldImpl::AppendPoints(b2Contact* contact, const PairState& ps,
                             std::vector<ContactPoint2D>& out) const {
  const int count = contact->GetManifold()->pointCount;
  if (count == 0) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  Vector2 normal = FromB2(wm.normal);
  if (RecordOf(contact->GetFixtureA()) != ps.a) normal = -normal;
  for (int i = 0; i < count; ++i) out.push_back({FromB2(wm.points[i]), normal});
}

void WorldImpl::BeginContact(b2Contact* contact) {
  ColliderRecord* fa = RecordOf(contact->GetFixtureA());
  ColliderRecord* fb = RecordOf(contact->GetFixtureB());
  const PairKey key = PairKey::Of(fa->id, fb->id);
  auto [it, inserted] = _pairs.try_emplace(key);
  PairState& ps = it->second;
  if (inserted) {
    ps.key = key;
    ps.a = fa->id < fb->id ? fa : fb;
    ps.b = ps.a == fa ? fb : fa;
    ps.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    ps.a->pairs.push_back(key);
    ps.b->pairs.push_back(key);
    ps.activeIndex = _active.size();
    _active.push_back(key);
  }
  ps.contacts.push_back(contact);
  if (ps.touching++ > 0) {
    if (!ps.trigger && ps.enterBatch == _batch && ps.enterReport < _reports.size()) {
      AppendPoints(contact, ps, _reports[ps.enterReport].points);
    }
    return;
  }
  if (ps.limbo) {  // back after a shape rebuild: the same touch goes on
    ps.limbo = false;
    return;
  }
  ps.enteredStep = _stepCount;
  Report r;
  r.kind = ReportKind::Enter;
  r.trigger = ps.trigger;
  r.a = ps.a->collider;
  r.b = ps.b->collider;
  r.ra = RigidbodyOf(ps.a);
  r.rb = RigidbodyOf(ps.b);
  r.velocityA = VelocityOf(ps.a);
  r.velocityB = VelocityOf(ps.b);
  if (!ps.trigger) AppendPoints(contact, ps, r.points);
  ps.enterReport = _reports.size();
  ps.enterBatch = _batch;
  _reports.push_back(std::move(r));
}

void WorldImpl::EndContact(b2Contact* contact) {
  const ColliderRecord* fa = RecordOf(contact->GetFixtureA());
  const ColliderRecord* fb = RecordOf(contact->GetFixtureB());
  const PairKey key = PairKey::Of(fa->id, fb->id);
  PairState* ps = FindPair(key);
  if (!ps) return;
  auto it = std::find(ps->contacts.begin(), ps->contacts.end(), contact);
  if (it != ps->contacts.end()) ps->contacts.erase(it);
  if (--ps->touching > 0) return;
  if (_deferExits) {
    ps->limbo = true;
    _limbo.push_back(key);
    return;
  }
  EmitExit(*ps);
  RemovePair(key);
}

void WorldImpl::EmitExit(PairState& ps) {
  Report r;
  r.kind = ReportKind::Exit;
  r.trigger = ps.trigger;
  r.a = ps.a->collider;
  r.b = ps.b->collider;
  r.ra = RigidbodyOf(ps.a);
  r.rb = RigidbodyOf(ps.b);
  r.velocityA = VelocityOf(ps.a);
  r.velocityB = VelocityOf(ps.b);
  _reports.push_back(std::move(r));
}

void WorldImpl::SettleLimbo() {
  for (const PairKey& key : _limbo) {
    PairState* ps = FindPair(key);
    if (!ps || !ps->limbo || ps->touching > 0) continue;
    EmitExit(*ps);
    RemovePair(key);
  }
  _limbo.clear();
}

void WorldImpl::CollectStays() {
  auto awake = [](const ColliderRecord* cr) {
    const b2Body* b = cr->host ? cr->host->body : nullptr;
    return b && b->GetType() != b2_staticBody && b->IsAwake();
  };
  for (const PairKey& key : _active) {
    const PairState& ps = _pairs.find(key)->second;
    if (ps.touching == 0 || ps.enteredStep == _stepCount) continue;
    if (!awake(ps.a) && !awake(ps.b)) continue;  // no stays between sleeping bodies
    Report r;
    r.kind = ReportKind::Stay;
    r.trigger = ps.trigger;
    r.a = ps.a->collider;
    r.b = ps.b->collider;
    r.ra = RigidbodyOf(ps.a);
    r.rb = RigidbodyOf(ps.b);
    r.key = key;
    _reports.push_back(std::move(r));
  }
}

void WorldImpl::SayGoodbye(b2Joint* joint) {
  if (auto* jr = reinterpret_cast<JointRecord*>(joint->GetUserData().pointer)) jr->handle = nullptr;
}

void WorldImpl::SayGoodbye(b2Fixture* fixture) {
  if (ColliderRecord* cr = RecordOf(fixture)) std::erase(cr->fixtures, fixture);
}

void WorldImpl::PurgeReports(const Component* gone) {
  for (Report& r : _reports) {
    if (r.a == gone || r.b == gone || r.ra == gone || r.rb == gone) r.dead = true;
  }
}

void WorldImpl::Flush() {
  if (_flushing || world.IsLocked()) return;
  if (_muted) {
    _reports.clear();
    ++_batch;
    return;
  }
  if (_reports.empty()) return;
  _flushing = true;
  // Outside a frame a destroy takes effect at once, so receivers are checked after every call.
  const Runtime* runtime = Runtime::Current();
  const bool fragile = !runtime || !runtime->inFrame();
  for (std::size_t i = 0; i < _reports.size(); ++i) {
    if (!_reports[i].dead) Deliver(_reports[i], fragile);
  }
  _reports.clear();
  ++_batch;
  _flushing = false;
}

void WorldImpl::Deliver(Report& r, bool fragile) {
  const std::vector<ContactPoint2D>* points = &r.points;
  if (r.kind == ReportKind::Stay) {
    const PairState* ps = FindPair(r.key);
    if (!ps || ps->touching == 0) return;
    _stayPoints.clear();  // reused: stays come every step
    if (!r.trigger) {
      for (b2Contact* k : ps->contacts) AppendPoints(k, *ps, _stayPoints);
    }
    points = &_stayPoints;
    r.velocityA = VelocityOf(ps->a);
    r.velocityB = VelocityOf(ps->b);
  }
  if (r.trigger) {
    SendTrigger(r.kind, r.a, r.ra, r.b, fragile);
    if (!r.dead) SendTrigger(r.kind, r.b, r.rb, r.a, fragile);
  } else {
    SendCollision(r.kind, r.a, r.ra, r.b, r.rb, *points, -1, r.velocityB - r.velocityA, fragile);
    if (!r.dead) {
      SendCollision(r.kind, r.b, r.rb, r.a, r.ra, *points, 1, r.velocityA - r.velocityB, fragile);
    }
  }
}

void WorldImpl::SendCollision(ReportKind kind, Collider2D* self, Rigidbody2D* selfBody,
                              Collider2D* other, Rigidbody2D* otherBody,
                              const std::vector<ContactPoint2D>& points, float normalSign,
                              Vector2 relativeVelocity, bool fragile) {
  Collision2D& c = _scratch;
  c.collider = other;
  c.otherCollider = self;
  c.rigidbody = otherBody;
  c.otherRigidbody = selfBody;
  c.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
  c.contacts.clear();
  for (const ContactPoint2D& p : points) c.contacts.push_back({p.point, p.normal * normalSign});
  c.relativeVelocity = relativeVelocity;
  SendToObjects(self, selfBody, fragile, [&](Component* comp) {
    switch (kind) {
      case ReportKind::Enter:
        comp->OnCollisionEnter2D(c);
        break;
      case ReportKind::Stay:
        comp->OnCollisionStay2D(c);
        break;
      case ReportKind::Exit:
        comp->OnCollisionExit2D(c);
        break;
    }
  });
}

void WorldImpl::SendTrigger(ReportKind kind, Collider2D* self, Rigidbody2D* selfBody,
                            Collider2D* other, bool fragile) {
  SendToObjects(self, selfBody, fragile, [&](Component* comp) {
    switch (kind) {
      case ReportKind::Enter:
        comp->OnTriggerEnter2D(other);
        break;
      case ReportKind::Stay:
        comp->OnTriggerStay2D(other);
        break;
      case ReportKind::Exit:
        comp->OnTriggerExit2D(other);
        break;
    }
  });
}

template <class Call>
void WorldImpl::SendToObjects(Collider2D* self, Rigidbody2D* selfBody, bool fragile,
                              const Call& call) {
  GameObject* first = self->gameObject();
  GameObject* second = selfBody ? selfBody->gameObject() : nullptr;
  if (second == first) second = nullptr;
  Ref<GameObject> secondRef;
  if (fragile && second) secondRef = Ref<GameObject>(second);
  for (GameObject* o : {first, second}) {
    if (!o || (fragile && o == second && !secondRef)) continue;
    Ref<GameObject> guard;
    if (fragile) guard = Ref<GameObject>(o);
    const int count = o->componentCount();
    for (int i = 0; i < count; ++i) {
      if (fragile && !guard) return;
      if (i >= o->componentCount() || !o->activeInHierarchy() || o->destroyPending()) break;
      Component* comp = o->GetComponentAt(i);
      if (comp->isActiveAndEnabled() && !comp->destroyPending()) call(comp);
    }
  }
}

}  // namespace engine::detail
