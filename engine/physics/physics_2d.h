#pragma once

#include "engine/core/math.h"

#include <limits>
#include <vector>

namespace engine {

class Collider2D;

/// Which colliders a query accepts.
struct ContactFilter2D {
  bool useTriggers = false;  ///< include triggers
  bool useLayerMask = false;
  int layerMask = ~0;  ///< bit n set: layer n accepted (when useLayerMask)
};

/// The first collider a ray meets; `collider` is nullptr when it met none.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;       ///< world, metres
  Vector2 normal;      ///< the surface normal at the point
  float distance = 0;  ///< metres from the origin
  float fraction = 0;  ///< of the ray's length
  explicit operator bool() const { return collider != nullptr; }
};

/// The physics queries and settings of the current PhysicsWorld. Queries see the shapes as they
/// are now (they sync transforms first), leave triggers out unless a filter asks for them, and
/// return colliders in creation order. Not allowed from inside Box2D.
class Physics2D {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Metres per second squared.
  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);

  /// The two colliders never touch (their contacts end at the next step) until un-ignored.
  /// Kept while they exist, through disabling and deactivation.
  static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
  /// Colliders on the two layers (0..31) never touch.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  /// Every collider whose shapes overlap `collider`'s (exact shape tests; colliders on the same
  /// body excluded), into `results` (cleared first); returns the count.
  static int OverlapCollider(Collider2D* collider, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results);
  /// The first non-trigger collider on the layers of `layerMask` along the ray from `origin` in
  /// `direction` (any length) over `distance` metres. Shapes containing the origin are not hit.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              int layerMask = kAllLayers);
  /// The first non-trigger collider containing the world point; nullptr when none.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);

  /// See PhysicsWorld::SyncTransforms.
  static void SyncTransforms();
};

}  // namespace engine
