#pragma once

#include "engine/core/math.h"
#include "engine/physics/detail/unshared.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace engine {

class Rigidbody2D;

namespace detail {
class WorldImpl;
class ShapeBuilder;
struct ColliderRecord;
}  // namespace detail

/// Surface properties of a collider. Friction mixes as the square root of the product; bounciness
/// (restitution, 0..1) as the larger of the two.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};

/// An axis-aligned box in world space (metres).
struct Bounds2D {
  Vector2 min;
  Vector2 max;
  Vector2 center() const { return (min + max) * 0.5f; }
  Vector2 size() const { return max - min; }
  Vector2 extents() const { return size() * 0.5f; }
};

/// The separation of two colliders (metres). `distance` is 0 when they overlap.
struct ColliderDistance2D {
  bool isValid = false;  ///< both colliders have shapes in the world
  bool isOverlapped = false;
  float distance = 0;
  Vector2 pointA;  ///< on this collider
  Vector2 pointB;  ///< on the other
  Vector2 normal;  ///< from A towards B (zero when overlapped)
};

/// A shape of the physics world. It belongs to the nearest Rigidbody2D on its object or an
/// ancestor (several colliders share that body, placed by their pose relative to it); without one
/// it is static, on a body of its own. It is in the world while its object is active and the
/// component enabled. Shapes follow the transform's lossy scale (rebuilt when it changes, shapes
/// too small for Box2D are left out). Its layer and tag are its object's.
///
/// Setters may be called any time outside Box2D; shape changes take effect at the next physics
/// step or query (both sync first).
class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& other) = default;  ///< settings only
  ~Collider2D() override;

  /// A trigger (Box2D sensor) reports overlaps but does not push.
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  const PhysicsMaterial2D& sharedMaterial() const { return _material; }
  void SetSharedMaterial(const PhysicsMaterial2D& material);
  /// Shape offset in the object's local space (scaled with it).
  Vector2 offset() const { return _offset; }
  void SetOffset(Vector2 offset);

  /// The Rigidbody2D the collider is attached to; nullptr when it is static on its own.
  Rigidbody2D* attachedRigidbody() const;
  int layer() const;

  /// World-space box around the shapes; empty (zero size at the object's position) without any.
  Bounds2D bounds() const;
  /// Whether a world point (metres) lies inside one of the shapes.
  bool OverlapPoint(Vector2 point) const;
  /// The closest points between this collider's shapes and another's.
  ColliderDistance2D Distance(const Collider2D* other) const;
  /// The first collider the shapes would touch if moved, without turning, `distance` metres
  /// along `direction` (a shape cast). `distance` of the hit is how far they travel, stopping
  /// within Box2D's linear slop (5 mm) of the touch, 0 for a collider they already touch; its
  /// point and normal are on the other collider's surface. Not hit: colliders on the same body,
  /// triggers unless the filter takes them, layers the filter masks out and pairs kept apart
  /// (IgnoreCollision, the layer matrix). A trigger casts its shapes the same.
  /// Unlike the other queries it changes nothing in the world, so casting between steps never
  /// changes how the next step runs: the shapes start from where their body's object is now (as
  /// last built: a scale change since the last step or SyncTransforms is not seen), and every
  /// other collider stands where the last step or SyncTransforms left it.
  RaycastHit2D Cast(Vector2 direction, float distance = Physics2D::kInfinity,
                    const ContactFilter2D& filter = {}) const;
  /// Whether the two touch now (a pair reported entered and not yet exited).
  bool IsTouching(const Collider2D* other) const;
  /// How many Box2D shapes the collider has in the world now.
  int shapeCount() const;

  /// Creation-order number, stable for the collider's life.
  std::uint64_t id() const { return _id.value(); }

 protected:
  /// Derived setters call this when the shape changes.
  void MarkShapeDirty();

 private:
  friend class detail::WorldImpl;

  void OnEnable() override;
  void OnDisable() override;

  /// Adds the collider's shapes, in its object's local space (offset included), to `builder`.
  virtual void BuildShapes(detail::ShapeBuilder& builder) = 0;
  /// The thinnest feature of the shapes at unit scale (metres): what a body must not pass through.
  virtual float Thickness() = 0;

  bool _isTrigger = false;
  PhysicsMaterial2D _material;
  Vector2 _offset;
  detail::SerialId _id;
  detail::Unshared<detail::ColliderRecord> _live;
};

}  // namespace engine
