#pragma once

#include "engine/core/math.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace engine::Tweens {

// Tweens of a Transform. Each has the transform as its target and its object's life token (a
// standalone transform has none: it must outlive its tweens). Start values are read when the
// tween starts. Euler angles are in degrees, durations in seconds.

/// World position.
Tween Move(Transform& transform, Vector3 to, float duration);
Tween MoveX(Transform& transform, float to, float duration);
Tween MoveY(Transform& transform, float to, float duration);
Tween LocalMove(Transform& transform, Vector3 to, float duration);
/// Local scale.
Tween Scale(Transform& transform, Vector3 to, float duration);
Tween Scale(Transform& transform, float to, float duration);
Tween ScaleX(Transform& transform, float to, float duration);
Tween ScaleY(Transform& transform, float to, float duration);
/// To a world rotation, the shortest way.
Tween Rotate(Transform& transform, Vector3 eulerTo, float duration);
/// To a local rotation, the shortest way.
Tween LocalRotate(Transform& transform, Vector3 eulerTo, float duration);
/// By `eulerBy` about the local axes, all the way (360 turns once): start * Euler(by * progress).
Tween LocalRotateAdd(Transform& transform, Vector3 eulerBy, float duration);

// Punches oscillate about the start value, `vibrato` times over the duration, decaying to exactly
// the start value at the end. `elasticity` (0..1) scales the swings to the opposite side: 1 as far
// as the punch, 0 never past the start. Their ease defaults to Linear.

/// Local scale.
Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);
/// Local rotation, `punch` in Euler degrees about the local axes.
Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
/// Local position.
Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);

}  // namespace engine::Tweens
