#pragma once

// Internals of the physics module. Included only by engine/physics .cpp files: it pulls in Box2D.

#include "engine/core/math.h"
#include "engine/physics/collision_2d.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class Collider2D;
class Component;
class GameObject;
class Joint2D;
class Rigidbody2D;
struct ContactFilter2D;
struct RaycastHit2D;
}  // namespace engine

namespace engine::detail {

inline constexpr float kNoThickness = std::numeric_limits<float>::infinity();

/// A 2D affine map p -> M p + t, M = [a b; c d].
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  /// `outer` after `inner`.
  static Affine2 Compose(const Affine2& outer, const Affine2& inner);
  bool operator==(const Affine2&) const = default;
};

struct ColliderRecord;
class WorldImpl;

/// The closest points of two fixtures' shapes as placed now, circle radii left out.
b2DistanceOutput ShapeDistance(const b2Fixture* f, const b2Fixture* g);
/// The radius Box2D keeps around a shape: a circle's own; 0 for polygons (their skin is ignored).
inline float ShapeRadius(const b2Shape* s) {
  return s->GetType() == b2Shape::e_circle ? s->m_radius : 0.0f;
}

/// An unordered pair of collider ids, the lower first.
struct PairKey {
  std::uint64_t lo = 0, hi = 0;
  static PairKey Of(std::uint64_t a, std::uint64_t b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
  }
  bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const {
    return std::hash<std::uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
  }
};

/// A Box2D body: a Rigidbody2D's, or the static body of one collider without a rigid body.
struct BodyRecord {
  WorldImpl* world = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Collider2D* owner = nullptr;  ///< when rigidbody is null
  b2Body* body = nullptr;
  std::vector<ColliderRecord*> colliders;
  /// The transform pose the body was last matched with, and the body's pose then.
  Vector3 syncedPosition;
  Quaternion syncedRotation;
  b2Vec2 lastPosition{0, 0};
  float lastAngle = 0;
  /// MovePosition / MoveRotation targets for the next step.
  bool hasTargetPosition = false;
  bool hasTargetAngle = false;
  b2Vec2 targetPosition{0, 0};
  float targetAngle = 0;
  bool restoreVelocity = false;
  b2Vec2 savedVelocity{0, 0};
  float savedAngularVelocity = 0;
  /// Thinnest solid feature and farthest shape point from the origin (metres).
  float thickness = kNoThickness;
  float extent = 0;
  bool massDirty = false;
  int motion = -1;  ///< index into the step's motions, or -1
  std::size_t index = 0;

  GameObject* object() const;
};

/// A collider in the world: its host body and its Box2D fixtures.
struct ColliderRecord {
  WorldImpl* world = nullptr;
  Collider2D* collider = nullptr;
  std::uint64_t id = 0;
  BodyRecord* host = nullptr;
  std::vector<b2Fixture*> fixtures;
  Affine2 builtFrame;  ///< collider-local -> body space at the last build
  bool resolveHost = true;
  bool shapeDirty = true;
  bool hardRebuild = false;  ///< the next rebuild reports exits at once (trigger changed)
  GameObject* parentAtResolve = nullptr;
  int layer = 0;
  float thickness = kNoThickness;
  float extent = 0;
  std::vector<PairKey> pairs;  ///< the pairs it takes part in
  std::size_t index = 0;
};

struct JointRecord {
  WorldImpl* world = nullptr;
  Joint2D* joint = nullptr;
  b2Joint* handle = nullptr;
  bool complained = false;
  std::size_t index = 0;
};

/// Collects a collider's shapes in body space. Collider-local points map through `frame`;
/// "scaled" points are local points already multiplied by the scale (rotation and offset still
/// to apply). Shapes that Box2D would refuse (too small after scaling) are left out.
class ShapeBuilder {
 public:
  explicit ShapeBuilder(const Affine2& frame);

  /// The frame's scale along the collider's local axes.
  Vector2 scale() const { return {_sx, _sy}; }
  bool degenerate() const { return _sx < 1e-9f || _sy < 1e-9f; }

  void AddCircleScaled(Vector2 scaledCenter, float radius);
  void AddPolygon(const Vector2* points, int count);
  void AddPolygonScaled(const Vector2* points, int count);

  std::vector<b2CircleShape> circles;
  std::vector<b2PolygonShape> polygons;
  int skipped = 0;
  float extent = 0;

 private:
  void AddBodyPolygon(b2Vec2* points, int count, bool mirrored);

  Affine2 _frame;
  Affine2 _rigid;  ///< the frame with its scale taken out
  float _sx = 1, _sy = 1;
};

struct PairState {
  PairKey key;
  ColliderRecord* a = nullptr;  ///< lower id
  ColliderRecord* b = nullptr;
  int touching = 0;  ///< touching fixture contacts
  bool trigger = false;
  bool limbo = false;  ///< lost its contacts to a shape rebuild; exits unless they come back
  std::uint64_t enteredStep = 0;
  std::vector<b2Contact*> contacts;
  std::size_t activeIndex = 0;
  std::size_t enterReport = 0;
  std::uint64_t enterBatch = 0;
};

enum class ReportKind { Enter, Stay, Exit };

struct Report {
  ReportKind kind = ReportKind::Enter;
  bool trigger = false;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  Rigidbody2D* ra = nullptr;
  Rigidbody2D* rb = nullptr;
  PairKey key;                         ///< stays: the pair, looked up at delivery
  std::vector<ContactPoint2D> points;  ///< normals from a towards b
  Vector2 velocityA, velocityB;
  bool dead = false;  ///< a component it names is gone
};

/// The world behind PhysicsWorld. Also Box2D's contact listener, contact filter and destruction
/// listener: callbacks only record what happened; reports are delivered by Flush.
class WorldImpl final : public b2ContactListener,
                        public b2ContactFilter,
                        public b2DestructionListener {
 public:
  WorldImpl();
  ~WorldImpl() override;

  b2World world;

  // ---- frame ----
  void Step(float dt);
  void Sync();
  /// Syncs one collider and its body only (for the collider's own queries).
  void SyncOne(const Collider2D* c);
  void Flush();
  void Mute() { _muted = true; }
  std::uint64_t stepCount() const { return _stepCount; }

  // ---- rigid bodies ----
  BodyRecord* EnsureBody(Rigidbody2D* rb);
  void RigidbodyEnabled(Rigidbody2D* rb);
  void RigidbodyDisabled(Rigidbody2D* rb);
  /// Destroys the body; its colliders look for a new host at the next sync.
  void RemoveBody(Rigidbody2D* rb, bool flush);
  void ApplyBodyType(Rigidbody2D* rb);
  void ApplySimulated(Rigidbody2D* rb);
  void ApplyMass(BodyRecord& r);
  void Teleport(BodyRecord& r, Vector3 position, Quaternion rotation);
  void SetTargetPosition(Rigidbody2D* rb, Vector2 p);
  void SetTargetAngle(Rigidbody2D* rb, float degrees);

  // ---- colliders ----
  void EnableCollider(Collider2D* c);
  void DisableCollider(Collider2D* c, bool flush);
  /// The collider is being deleted.
  void ForgetCollider(Collider2D* c);
  void MarkShapeDirty(Collider2D* c, bool hard);
  void ApplyMaterial(Collider2D* c);
  bool IsTouching(const Collider2D* a, const Collider2D* b) const;

  // ---- joints ----
  void EnableJoint(Joint2D* j);
  void DisableJoint(Joint2D* j);
  void RebuildJoint(Joint2D* j);

  // ---- filtering ----
  void SetIgnored(Collider2D* a, Collider2D* b, bool ignore);
  bool IsIgnored(std::uint64_t a, std::uint64_t b) const;
  void SetLayerIgnored(int a, int b, bool ignore);
  bool IsLayerIgnored(int a, int b) const;

  // ---- queries (sync first) ----
  int OverlapCollider(Collider2D* c, const ContactFilter2D& filter, std::vector<Collider2D*>& out);
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
  RaycastHit2D Cast(const Collider2D* c, Vector2 direction, float distance,
                    const ContactFilter2D& filter);
  std::vector<Collider2D*> OverlapPoint(Vector2 point, int layerMask, bool firstOnly);

  /// Drops pending reports that name a component being deleted.
  void PurgeReports(const Component* gone);

  // ---- Box2D callbacks ----
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  static ColliderRecord* RecordOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }

 private:
  void SyncBodyPose(BodyRecord& r);
  void SyncCollider(ColliderRecord& cr);
  BodyRecord* ResolveHost(Collider2D* c);
  void Attach(ColliderRecord& cr, BodyRecord* host);
  void Detach(ColliderRecord& cr);
  BodyRecord* MakeStaticBody(ColliderRecord& cr);
  void DestroyBodyRecord(BodyRecord* r);
  void Build(ColliderRecord& cr);
  void DestroyFixtures(ColliderRecord& cr, bool deferExits);
  void Refilter(ColliderRecord& cr);
  void UpdateBodyShapeInfo(BodyRecord& r);
  void TryCreateJoint(JointRecord& jr);
  void DestroyJointHandle(JointRecord& jr);

  void PrepareMoves(float dt);
  void FinishMoves();
  void ClampFastBodies(float dt);
  void RestoreClampedBodies();
  void WriteBack();
  void SettleLimbo();
  void CollectStays();

  PairState* FindPair(const PairKey& key);
  void RemovePair(const PairKey& key);
  void EmitExit(PairState& ps);
  void AppendPoints(b2Contact* contact, const PairState& ps,
                    std::vector<ContactPoint2D>& out) const;
  void Deliver(Report& r, bool fragile);
  void SendCollision(ReportKind kind, Collider2D* self, Rigidbody2D* selfBody, Collider2D* other,
                     Rigidbody2D* otherBody, const std::vector<ContactPoint2D>& points,
                     float normalSign, Vector2 relativeVelocity, bool fragile);
  void SendTrigger(ReportKind kind, Collider2D* self, Rigidbody2D* selfBody, Collider2D* other,
                   bool fragile);
  template <class Call>
  void SendToObjects(Collider2D* self, Rigidbody2D* selfBody, bool fragile, const Call& call);

  b2Body* _ground = nullptr;
  std::vector<BodyRecord*> _bodies;
  /// The bodies of `_bodies` that are enabled, in the same order; made again after any body
  /// came, went, or was enabled or disabled.
  const std::vector<BodyRecord*>& EnabledBodies();
  void EnableBody(BodyRecord& r, bool enabled);
  std::vector<BodyRecord*> _enabledBodies;
  bool _enabledBodiesStale = true;
  std::vector<ColliderRecord*> _colliders;
  std::vector<JointRecord*> _joints;

  std::unordered_map<PairKey, PairState, PairKeyHash> _pairs;
  std::vector<PairKey> _active;  ///< touching pairs, in the order they began
  std::vector<PairKey> _limbo;
  std::unordered_set<PairKey, PairKeyHash> _ignored;
  std::uint32_t _layerMasks[32];  ///< bit b of [a]: layers a and b collide

  /// A body's expected travel over the coming step, and the share of it it may make (t).
  struct Motion {
    BodyRecord* r = nullptr;
    b2Vec2 d{0, 0};
    float turn = 0;
    float reach = 0;  ///< farthest shape point from the centre of mass
    float t = 1;
    bool continuous = false;
    b2Vec2 velocity{0, 0}, clampedVelocity{0, 0};
    float angularVelocity = 0, clampedAngularVelocity = 0;
  };
  std::vector<Motion> _motions;
  std::vector<b2Fixture*> _candidates;
  struct Nearby {
    b2Fixture* fixture;
    b2AABB fatBox;  ///< its box in the broad phase
  };
  std::vector<Nearby> _nearby;  ///< what one query around a fast body's whole path found

  std::deque<Report> _reports;  ///< a deque: delivering appends without moving earlier reports
  std::uint64_t _batch = 1;
  Collision2D _scratch;
  std::vector<ContactPoint2D> _stayPoints;
  std::uint64_t _stepCount = 0;
  bool _flushing = false;
  bool _syncing = false;
  bool _deferExits = false;
  bool _muted = false;
};

}  // namespace engine::detail
