/*
 * Converts between local and world values by recursing up the parent chain on each call. Only
 * local values are stored, so moving a parent moves its descendants without any update.
 */
#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  if (!_gameObject || !_gameObject->parent()) return nullptr;
  return &_gameObject->parent()->transform();
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(_localPosition) : _localPosition;
}

// With an unrotated root parent at (10, 0, 0) and scale 2, world (14, 0, 0) is stored as local (2,
// 0, 0).
void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  _localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  // The inverse goes on the left because rotation() puts the parent's rotation there.
  _localRotation = p ? p->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 here = _localRotation * Vector3::Scale(_localScale, local) + _localPosition;
  const Transform* p = parent();
  return p ? p->TransformPoint(here) : here;
}

// Undoes TransformPoint in reverse order: ancestors first, then translation, rotation and scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vector3 unrotated = _localRotation.Inverse() * (inParent - _localPosition);
  // A zero scale flattens its axis, so the lost coordinate comes back as 0 instead of infinity or
  // NaN.
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, _localScale.x), safeDiv(unrotated.y, _localScale.y),
          safeDiv(unrotated.z, _localScale.z)};
}

void Transform::CopyLocalFrom(const Transform& other) {
  _localPosition = other._localPosition;
  _localRotation = other._localRotation;
  _localScale = other._localScale;
}

}  // namespace engine
