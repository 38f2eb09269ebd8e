#pragma once

#include "engine/core/math.h"
#include "engine/physics/detail/unshared.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Rigidbody2D;

namespace detail {
class WorldImpl;
struct JointRecord;
}  // namespace detail

/// A constraint between this object's Rigidbody2D and `connectedBody` (or a fixed point of the
/// world when that is nullptr). The joint holds while the component is enabled and its object
/// active: disabling it lets go, enabling it again attaches anew (at the next physics step).
/// Setters take effect at the next step (the joint is made again).
class Joint2D : public Component {
 public:
  Joint2D() = default;
  Joint2D(const Joint2D& other) = default;  ///< settings only
  ~Joint2D() override;

  /// nullptr: the world.
  Rigidbody2D* connectedBody() const { return _connectedBody.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  /// Whether the two bodies still collide with each other (false by default).
  bool enableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);
  /// The joint's point on this object, in its local space (metres at unit scale).
  Vector2 anchor() const { return _anchor; }
  void SetAnchor(Vector2 anchor);
  /// The joint's point on the connected body in its local space, or in world space when there is
  /// none. With autoConfigureConnectedAnchor (the default) it is set, whenever the joint is made,
  /// to where the anchor is then; setting it turns that off.
  Vector2 connectedAnchor() const { return _connectedAnchor; }
  void SetConnectedAnchor(Vector2 anchor);
  bool autoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
  void SetAutoConfigureConnectedAnchor(bool autoConfigure);

  /// The Rigidbody2D on this object the joint acts on (nullptr: none; the joint then does nothing).
  Rigidbody2D* attachedRigidbody() const;
  /// Whether the Box2D joint exists now.
  bool IsAttached() const { return box2dJoint() != nullptr; }
  /// The Box2D joint while it exists.
  b2Joint* box2dJoint() const;

 protected:
  /// Derived setters call this; the joint is made again at the next step.
  void Rebuild();
  /// Makes the Box2D joint between `own` (this object's body) and `other` (the connected body
  /// or the world's ground body), given the world anchor points.
  virtual b2Joint* Create(b2World& world, b2Body* own, b2Body* other, Vector2 worldAnchor,
                          Vector2 worldConnectedAnchor) = 0;

 private:
  friend class detail::WorldImpl;

  void OnEnable() override;
  void OnDisable() override;

  Optional<Rigidbody2D> _connectedBody{this, "_connectedBody"};
  bool _enableCollision = false;
  Vector2 _anchor;
  Vector2 _connectedAnchor;
  bool _autoConfigureConnectedAnchor = true;
  detail::Unshared<detail::JointRecord> _live;
};

}  // namespace engine
