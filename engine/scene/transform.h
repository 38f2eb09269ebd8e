#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

/// Position, rotation and scale of a GameObject, local to its parent. World values are composed
/// through the parent chain (position = parent's point transform of the local position; rotation
/// = parent's rotation times the local one; scale = the component-wise product, "lossy" under
/// rotation). Every GameObject has exactly one, reached by `gameObject->transform()`.
class Transform {
 public:
  explicit Transform(GameObject* owner) : _gameObject(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return _gameObject; }
  /// The parent's transform, or nullptr at the root.
  Transform* parent() const;

  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; }
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion q) { _localRotation = q; }
  Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { _localRotation = Quaternion::Euler(degrees); }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) { _localScale = s; }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  /// The world scale (component-wise product up the chain).
  Vector3 lossyScale() const;

  /// Local point -> world point, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  /// Local direction -> world direction (rotation only).
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  /// Adds a rotation of `degrees` (Euler) about the local axes.
  void Rotate(Vector3 degrees) { _localRotation = _localRotation * Quaternion::Euler(degrees); }
  void Translate(Vector3 world) { SetPosition(position() + world); }

  /// Copies local position, rotation and scale (used when objects are copied).
  void CopyLocalFrom(const Transform& other);

 private:
  GameObject* _gameObject;
  Vector3 _localPosition{};
  Quaternion _localRotation{};
  Vector3 _localScale = Vector3::One();
};

}  // namespace engine
