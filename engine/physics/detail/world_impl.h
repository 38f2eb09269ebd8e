#pragma once

// The world behind PhysicsWorld: the records of the scene's bodies, colliders and joints, and the
// parts that keep them in Box2D. Included only by engine/physics .cpp files: it pulls in Box2D.
// Its operations are defined by concept, one file each:
//   world_impl.cpp       the step, syncing the scene into Box2D, Box2D's callbacks
//   world_bodies.cpp     rigid bodies and the static bodies of lone colliders
//   world_body_sync.cpp  poses: transforms into bodies, moves by code, poses back to transforms
//   world_colliders.cpp  colliders: their records, their host body, material, what a sync rebuilds
//   world_shapes.cpp     a collider's Box2D fixtures, and the mass they give its body
//   world_joints.cpp     joints
//   world_filtering.cpp  layers and ignored pairs, as Box2D and the casts see them
//   world_queries.cpp    overlap, raycast and cast queries
// The parts with state of their own: CollisionFilter, ContinuousCollision, ContactPairs and
// ContactReports.

#include "engine/core/math.h"
#include "engine/physics/detail/collision_filter.h"
#include "engine/physics/detail/contact_pairs.h"
#include "engine/physics/detail/contact_reports.h"
#include "engine/physics/detail/continuous_collision.h"
#include "engine/physics/detail/records.h"
#include "engine/physics/detail/shape_builder.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {
class Collider2D;
class Component;
class Joint2D;
class Rigidbody2D;
struct ContactFilter2D;
struct RaycastHit2D;
}  // namespace engine

namespace engine::detail {

/// The world behind PhysicsWorld, and Box2D's contact listener, contact filter and destruction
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
  void Mute() { _reports.Mute(); }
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
  void PurgeReports(const Component* gone) { _reports.Purge(gone); }

  // ---- Box2D callbacks ----
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

 private:
  // bodies
  BodyRecord* MakeStaticBody(ColliderRecord& cr);
  /// Makes `r`'s Box2D body from `def` at its object's pose and lists it.
  void AddBody(BodyRecord& r, b2BodyDef& def);
  void DestroyBodyRecord(BodyRecord* r);
  /// The bodies of `_bodies` that are enabled, in the same order; made again after any body
  /// came, went, or was enabled or disabled.
  const std::vector<BodyRecord*>& EnabledBodies();
  void EnableBody(BodyRecord& r, bool enabled);
  // poses
  void SyncBodyPose(BodyRecord& r);
  void PrepareMoves(float dt);
  void FinishMoves();
  void WriteBack();
  // colliders
  void SyncCollider(ColliderRecord& cr);
  BodyRecord* ResolveHost(Collider2D* c);
  void Attach(ColliderRecord& cr, BodyRecord* host);
  void Detach(ColliderRecord& cr);
  void Build(ColliderRecord& cr);
  void DestroyFixtures(ColliderRecord& cr, bool deferExits);
  void Refilter(ColliderRecord& cr);
  void UpdateBodyShapeInfo(BodyRecord& r);
  // joints
  void TryCreateJoint(JointRecord& jr);
  void DestroyJointHandle(JointRecord& jr);

  b2Body* _ground = nullptr;
  std::vector<BodyRecord*> _bodies;
  std::vector<BodyRecord*> _enabledBodies;
  bool _enabledBodiesStale = true;
  std::vector<ColliderRecord*> _colliders;
  std::vector<JointRecord*> _joints;

  CollisionFilter _filter;
  ContinuousCollision _continuous;
  ContactReports _reports;
  ContactPairs _pairs{_reports};
  std::uint64_t _stepCount = 0;
  bool _syncing = false;
};

}  // namespace engine::detail
