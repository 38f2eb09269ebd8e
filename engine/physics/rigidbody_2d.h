#pragma once

#include "engine/core/math.h"
#include "engine/physics/detail/unshared.h"
#include "engine/scene/component.h"

class b2Body;

namespace engine {

namespace detail {
class WorldImpl;
struct BodyRecord;
}  // namespace detail

/// Static bodies never move; kinematic ones move only as code says (velocity, MovePosition) and
/// push dynamic ones without being pushed; dynamic ones move under forces, gravity and contacts.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };
/// Force: newtons, acting over the next physics step only. Impulse: newton-seconds, at once.
enum class ForceMode2D { Force, Impulse };
/// Continuous keeps a fast body from passing through thin shapes (see Rigidbody2D).
enum class CollisionDetectionMode2D { Discrete, Continuous };
/// Flags; only rotation can be frozen.
enum class RigidbodyConstraints2D { None = 0, FreezeRotation = 4 };

/// A body of the physics world for this object and the colliders on it and its children (those
/// with no nearer Rigidbody2D). It is simulated while the object is active, the component enabled
/// and `simulated` set: disabling takes the body out of the world (its contacts end), enabling
/// puts it back at the transform's pose.
///
/// The mass is explicit (1 kg by default): whatever the colliders' areas, the body weighs what the
/// code sets, with the centre of mass taken from the shapes and the rotational inertia scaled to
/// the mass; it holds through collider, shape and scale changes.
///
/// Continuous collision is cheap: only in a step where a continuous body would move farther than
/// half a thinnest feature (its own or any continuous body's: a ring's band, a circle's diameter)
/// is it swept against what is near it; if it would hit something it is slowed for that step so
/// that it arrives at the first contact, and the impact is met at full speed in the next step.
/// Bodies moving together are not swept against each other, and a settled pile costs nothing.
/// (Box2D bullets are not used: in piles they cost time-of-impact storms and let hit bodies move
/// without their neighbours.) Every dynamic body also gets Box2D's own sweep against static ones.
///
/// Values can be set before the body exists; they apply when it is made. Setters may be called
/// any time outside Box2D (engine code never runs inside it).
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other) = default;  ///< settings only; the copy gets its own body
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return _bodyType; }
  /// Changing the type at run time ends the body's contacts; they begin again as the new type.
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }

  /// Kilograms (> 0).
  float mass() const { return _mass; }
  void SetMass(float kilograms);
  /// Rotational inertia about the centre of mass (kg·m²); 0 without shapes or when frozen.
  float inertia() const;
  float gravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  /// Linear damping (1/s).
  float drag() const { return _drag; }
  void SetDrag(float drag);
  /// Angular damping (1/s).
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);

  /// Metres per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Applies at the centre of mass. Force mode acts over the next step only; ignored by static
  /// and kinematic bodies and when the body is not in the world.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// Applies at a world point (metres), adding torque about the centre of mass.
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  /// Newton-metres (Force) or N·m·s (Impulse), counter-clockwise.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  /// Moves the body to a world position (metres) during the next step, as a velocity that gets
  /// it there at the step's end (so it pushes what is in the way); the velocity is put back after.
  void MovePosition(Vector2 position);
  /// Turns the body to a world angle (degrees) during the next step, like MovePosition.
  void MoveRotation(float degrees);

  /// World position of the body's origin (the object's position), metres.
  Vector2 position() const;
  /// Teleports the body and its transform at once.
  void SetPosition(Vector2 position);
  /// World angle, degrees counter-clockwise.
  float rotation() const;
  void SetRotation(float degrees);
  /// Centre of mass in world space and relative to the body's origin (unrotated), metres.
  Vector2 worldCenterOfMass() const;
  Vector2 centerOfMass() const;
  /// Puts the centre of mass at a point of the body's own frame (metres) in place of the one its
  /// shapes give, through later collider, shape and scale changes; the rotational inertia about
  /// the centre stays the shapes'. Takes effect on a dynamic body.
  void SetCenterOfMass(Vector2 localPoint);
  /// Back to the centre the shapes give.
  void ResetCenterOfMass();

  CollisionDetectionMode2D collisionDetectionMode() const { return _collisionDetectionMode; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
  bool simulated() const { return _simulated; }
  /// An unsimulated body is out of the world like a disabled one.
  void SetSimulated(bool simulated);
  RigidbodyConstraints2D constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints2D constraints);
  bool freezeRotation() const { return _constraints == RigidbodyConstraints2D::FreezeRotation; }
  void SetFreezeRotation(bool freeze);

  /// Asleep: at rest long enough that the world stopped simulating it (or not in the world).
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void WakeUp();
  void Sleep();
  /// In the physics world now (object active, component enabled, simulated).
  bool IsSimulating() const;

  /// The Box2D body while it exists, for tests and benchmarks to inspect.
  b2Body* box2dBody() const;

 private:
  friend class detail::WorldImpl;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
  float _mass = 1.0f;
  float _gravityScale = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  Vector2 _velocity;
  float _angularVelocity = 0.0f;
  CollisionDetectionMode2D _collisionDetectionMode = CollisionDetectionMode2D::Discrete;
  bool _simulated = true;
  RigidbodyConstraints2D _constraints = RigidbodyConstraints2D::None;
  bool _hasCustomCenterOfMass = false;
  Vector2 _customCenterOfMass;
  bool _retired = false;  ///< OnDestroy ran: it makes no body again
  detail::Unshared<detail::BodyRecord> _live;
};

}  // namespace engine
