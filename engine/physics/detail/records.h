#pragma once

// What the world keeps for each body, collider and joint of the scene, and the key of a pair of
// colliders. Plain records: the world's files fill and read them.

#include "engine/core/math.h"
#include "engine/physics/detail/shape_builder.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Joint2D;
class Rigidbody2D;
}  // namespace engine

namespace engine::detail {

class WorldImpl;
struct ColliderRecord;

inline constexpr float kNoThickness = std::numeric_limits<float>::infinity();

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

/// The collider a fixture belongs to (null for fixtures the world did not make).
inline ColliderRecord* RecordOf(const b2Fixture* f) {
  return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

/// The body record of a Box2D body (null for the ground).
inline BodyRecord* BodyRecordOf(const b2Body* b) {
  return reinterpret_cast<BodyRecord*>(const_cast<b2Body*>(b)->GetUserData().pointer);
}

/// Removes `item` from `list` in O(1) by moving the last record into its place.
template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
  const std::size_t i = item->index;
  list[i] = list.back();
  list[i]->index = i;
  list.pop_back();
}

}  // namespace engine::detail
