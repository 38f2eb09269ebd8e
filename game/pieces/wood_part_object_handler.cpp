/*
 * Takes one plate half through a break and back: the break detaches it, adds a body, pushes it and
 * scales it to zero, and the reset undoes these steps. Init has to record the start transform
 * while the half still sits under its plate, because the reset restores those local values under
 * the parent it is given.
 */
#include "game/pieces/wood_part_object_handler.h"

#include "engine/core/random.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace game {

void WoodPartObjectHandler::Init() {
  const engine::Transform& t = transform();
  _startLocalPosition = t.localPosition();
  _startLocalRotation = t.localRotation();
  _startLocalScale = t.localScale();
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void WoodPartObjectHandler::ResetObject(engine::Transform& parent) {
  // The shrink may still be running; left alive, it would go on scaling the half and switch it off
  // at its end.
  engine::Tweens::Kill(&transform());
  gameObject()->SetParent(parent.gameObject(), false);
  engine::Transform& t = transform();
  t.SetLocalPosition(_startLocalPosition);
  t.SetLocalRotation(_startLocalRotation);
  t.SetLocalScale(_startLocalScale);
  if (auto* body = GetComponent<engine::Rigidbody2D>()) engine::GameObject::Destroy(body);
  if (engine::SpriteRenderer* renderer = _spriteRenderer.get()) renderer->SetEnabled(false);
  gameObject()->SetActive(true);
}

void WoodPartObjectHandler::BreakEffect() {
  gameObject()->SetParent(nullptr, true);
  auto* body = gameObject()->AddComponent<engine::Rigidbody2D>();
  engine::Random& random = engine::EngineContext::Current().random();
  const float a = random.Range(-2.0f, 2.0f);
  const float b = random.Range(1.0f, 2.0f);
  if (engine::SpriteRenderer* renderer = _spriteRenderer.get()) renderer->SetEnabled(true);
  const engine::Vector3 p = transform().position();
  // With the multiplier at 500 the sideways push lies between -1000 and 1000 and the upward one
  // between 500 and 1000. A point away from the centre of mass also makes the half spin.
  body->AddForceAtPosition({a * breakForceMultiplier, b * breakForceMultiplier},
                           {p.x + _positionToAddForce.x, p.y + _positionToAddForce.y});
  engine::GameObject* self = gameObject();
  engine::Tweens::Scale(transform(), 0.0f, kBreakShrinkSeconds)
      .SetEase(engine::Ease::InCirc)
      .OnComplete([self] { self->SetActive(false); });
}

}  // namespace game
