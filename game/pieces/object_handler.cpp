/*
 * Carries a part from setup to removal. Init records the start transform that ResetObject
 * restores; a burst flags the part, may push its piece, and starts a shrink whose completion calls
 * OnExecutionCompleted. The level-end and continue removals skip the shrink and switch the part
 * off at once.
 */
#include "game/pieces/object_handler.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/effects/vfx_controller.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/play/ui_controller.h"

namespace game {

void ObjectHandler::Init() {
  _parentMultiObjectHandler = GetComponentInParent<ExplodableMultiObjectHandler>(true);
  _spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
  const engine::Transform& t = transform();
  // This is the pose ResetObject returns to, so Init must run while the part is at rest and full
  // size, not during a shrink.
  _startLocalPosition = t.localPosition();
  _startLocalRotation = t.localRotation();
  _startLocalScale = t.localScale();
  const engine::Vector2 size = SpriteSize(_spriteRenderer.get());
  _sizeX = size.x;
  _sizeY = size.y;
}

engine::Vector2 ObjectHandler::SpriteSize(const engine::SpriteRenderer* renderer) {
  if (!renderer || !renderer->sprite) return {};
  const engine::Vector2 size = renderer->sprite->size();
  const engine::Vector3 scale = renderer->transform().localScale();
  // Only the renderer's own scale counts: a 2 by 3 sprite at scale 0.5 gives 1 by 1.5.
  return {size.x * scale.x, size.y * scale.y};
}

void ObjectHandler::ResetObject() {
  engine::Transform& t = transform();
  t.SetLocalPosition(_startLocalPosition);
  t.SetLocalRotation(_startLocalRotation);
  t.SetLocalScale(_startLocalScale);
  _isExecuted = false;
  _isTarget = false;
  _isReset = true;
  gameObject()->SetActive(true);
}

void ObjectHandler::Execute() { BaseExecute(true); }

void ObjectHandler::ExecuteWithoutForce() { BaseExecute(false); }

void ObjectHandler::BaseExecute(bool withForce) {
  // Set before the mass change, which looks for the first part not yet burst and must pass over
  // this one.
  _isExecuted = true;
  if (withForce && _parentMultiObjectHandler) {
    _parentMultiObjectHandler->ChangeObjectMasses();
    _parentMultiObjectHandler->AddForceToObjects();
  }
  // Counted at the start of the burst, so the total already includes this part while it shrinks.
  if (auto* ui = UIController::instance) ui->MovingToUICount += 1;
  StartShrink();
}

void ObjectHandler::StartShrink() {
  engine::Tweens::Scale(transform(), 0.0f, kShrinkSeconds)
      .SetEase(engine::Ease::InCirc)
      .OnComplete([this] { OnExecutionCompleted(); });
}

void ObjectHandler::OnExecutionCompleted() {
  if (auto* vfx = VFXController::Instance) {
    vfx->ShowMeshParticle(*this);
    vfx->ShowStarParticle(transform().position(), *this);
  }
  gameObject()->SetActive(false);
  // Must follow the deactivation: the check looks for active parts, and the last one would
  // otherwise keep its own piece in play.
  if (_parentMultiObjectHandler) _parentMultiObjectHandler->CheckDisableChildren();
}

void ObjectHandler::DestroyOnFinish() {
  if (auto* vfx = VFXController::Instance) {
    vfx->ShowExplosion(transform().position(), _objectType, ColorType::None);
  }
  gameObject()->SetActive(false);
}

void ObjectHandler::ExplodeToContinue() {
  if (auto* vfx = VFXController::Instance) {
    vfx->ShowExplosion(transform().position(), _objectType, ColorType::None);
  }
  gameObject()->SetActive(false);
  if (_parentMultiObjectHandler) _parentMultiObjectHandler->CheckDisableChildren();
}

}  // namespace game
