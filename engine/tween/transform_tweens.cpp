/*
 * Builds tweens that read and write one property of a Transform. The functions pass a getter, a
 * setter and an end value to TransformTo, or a combining function to Punch, while LocalRotateAdd
 * brings its own plan. All of them finish in Targeted, which ties the tween to the transform and
 * to the life of its game object. The lambdas and plans hold a raw pointer and run after the
 * function has returned, so the transform must still exist then.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <string>

namespace engine::Tweens {

namespace {

// A transform without a game object passes an empty token, which SetTarget stores as hasLife =
// false, unlike the token of an object that has already gone.
Tween Targeted(Tween tween, Transform& transform) {
  GameObject* owner = transform.gameObject();
  tween.SetTarget(&transform, owner ? owner->LifeToken() : std::weak_ptr<void>{});
  return tween;
}

template <class T, class Get, class Set>
Tween TransformTo(Transform& transform, Get get, Set set, T end, float duration,
                  const char* operation) {
  return Targeted(detail::MakeTo<T>(get, set, end, duration, operation), transform);
}

// Invalid settings are logged and replaced, so the caller still gets a tween. The combine function
// turns a start value and an offset vector into the value to write, which lets vectors and
// quaternions share this code.
template <class T, class Get, class Set, class Combine>
Tween Punch(Transform& transform, Get get, Set set, Combine combine, Vector3 punch, float duration,
            int vibrato, float elasticity, const char* operation) {
  if (vibrato < 1) {
    Log::Error(std::string(operation) + ": vibrato must be >= 1 (got " + std::to_string(vibrato) +
               "); using 1");
    vibrato = 1;
  }
  // The negated test also catches NaN. 1.5 becomes 1, while -2 and NaN become 0.
  if (!(elasticity >= 0 && elasticity <= 1)) {
    Log::Error(std::string(operation) + ": elasticity must be in 0..1 (got " +
               std::to_string(elasticity) + "); clamped");
    elasticity = elasticity > 1 ? 1.0f : 0.0f;
  }
  detail::PunchPlan<T, Get, Set, Combine> plan{get, set, combine, punch, vibrato, elasticity};
  Tween tween = detail::MakeTween(duration, std::move(plan), operation);
  // Replaces the general default so that the swings are evenly spaced over the duration; a caller
  // can still set another ease afterwards.
  tween.SetEase(Ease::Linear);
  return Targeted(tween, transform);
}

Vector3 AddOffset(Vector3 start, Vector3 offset) { return start + offset; }

}  // namespace

Tween Move(Transform& transform, Vector3 to, float duration) {
  Transform* t = &transform;
  return TransformTo<Vector3>(
      transform, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration,
      "Tweens.Move");
}

Tween MoveX(Transform& transform, float to, float duration) {
  Transform* t = &transform;
  return TransformTo<float>(
      transform, [t] { return t->position().x; },
      [t](float x) {
        // Rereads the whole position on each update and replaces only x, so a MoveY or other code
        // can change y and z meanwhile.
        Vector3 p = t->position();
        p.x = x;
        t->SetPosition(p);
      },
      to, duration, "Tweens.MoveX");
}

Tween MoveY(Transform& transform, float to, float duration) {
  Transform* t = &transform;
  return TransformTo<float>(
      transform, [t] { return t->position().y; },
      [t](float y) {
        Vector3 p = t->position();
        p.y = y;
        t->SetPosition(p);
      },
      to, duration, "Tweens.MoveY");
}

Tween LocalMove(Transform& transform, Vector3 to, float duration) {
  Transform* t = &transform;
  return TransformTo<Vector3>(
      transform, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to,
      duration, "Tweens.LocalMove");
}

Tween Scale(Transform& transform, Vector3 to, float duration) {
  Transform* t = &transform;
  return TransformTo<Vector3>(
      transform, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to,
      duration, "Tweens.Scale");
}

Tween Scale(Transform& transform, float to, float duration) {
  return Scale(transform, Vector3{to, to, to}, duration);
}

Tween ScaleX(Transform& transform, float to, float duration) {
  Transform* t = &transform;
  return TransformTo<float>(
      transform, [t] { return t->localScale().x; },
      [t](float x) {
        // Only x is replaced, so a ScaleX and a ScaleY can run on one transform together.
        Vector3 s = t->localScale();
        s.x = x;
        t->SetLocalScale(s);
      },
      to, duration, "Tweens.ScaleX");
}

Tween ScaleY(Transform& transform, float to, float duration) {
  Transform* t = &transform;
  return TransformTo<float>(
      transform, [t] { return t->localScale().y; },
      [t](float y) {
        Vector3 s = t->localScale();
        s.y = y;
        t->SetLocalScale(s);
      },
      to, duration, "Tweens.ScaleY");
}

// The angles become a single orientation up front, so whole turns are lost: 360 about an axis ends
// where 0 would. LocalRotateAdd keeps them.
Tween Rotate(Transform& transform, Vector3 eulerTo, float duration) {
  Transform* t = &transform;
  return TransformTo<Quaternion>(
      transform, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
      Quaternion::Euler(eulerTo), duration, "Tweens.Rotate");
}

Tween LocalRotate(Transform& transform, Vector3 eulerTo, float duration) {
  Transform* t = &transform;
  return TransformTo<Quaternion>(
      transform, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
      Quaternion::Euler(eulerTo), duration, "Tweens.LocalRotate");
}

Tween LocalRotateAdd(Transform& transform, Vector3 eulerBy, float duration) {
  struct Plan {
    Transform* t;
    Vector3 by;
    Quaternion start{};
    void Start() { start = t->localRotation(); }
    void Apply(float eased) {
      // Progress 0 writes the start value unchanged, with no rounding from the product.
      t->SetLocalRotation(eased == 0 ? start : start * Quaternion::Euler(by * eased));
    }
  };
  return Targeted(detail::MakeTween(duration, Plan{&transform, eulerBy}, "Tweens.LocalRotateAdd"),
                  transform);
}

Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                 float elasticity) {
  Transform* t = &transform;
  return Punch<Vector3>(
      transform, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
      AddOffset, punch, duration, vibrato, elasticity, "Tweens.PunchScale");
}

// The offset becomes a rotation multiplied on the right of the start, which applies it about the
// local axes.
Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato,
                    float elasticity) {
  Transform* t = &transform;
  return Punch<Quaternion>(
      transform, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
      [](Quaternion start, Vector3 offset) { return start * Quaternion::Euler(offset); }, punch,
      duration, vibrato, elasticity, "Tweens.PunchRotation");
}

Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                    float elasticity) {
  Transform* t = &transform;
  return Punch<Vector3>(
      transform, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
      AddOffset, punch, duration, vibrato, elasticity, "Tweens.PunchPosition");
}

}  // namespace engine::Tweens
