#pragma once

#include "engine/core/math.h"

#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// One point where two colliders touch, in world space (metres). The normal is a unit vector
/// pointing from the other collider towards the one receiving the report.
struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;
};

/// A collision report, as seen by the object receiving it. `collider` and `rigidbody` are the
/// OTHER side's (the report to A names B); `otherCollider` and `otherRigidbody` are the
/// receiver's own. Rigid bodies are nullptr for colliders without one (static colliders).
/// Valid only during the call; copy what you keep.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  /// The other side's object (its rigid body's object when it has one).
  GameObject* gameObject = nullptr;
  /// World-space contact points, the first contact point first; empty in exit reports.
  std::vector<ContactPoint2D> contacts;
  /// Velocity of the other body relative to the receiver's (m/s), taken when the contact began
  /// (enter), after the step (stay) or when it ended (exit).
  Vector2 relativeVelocity;
};

}  // namespace engine
