/*
 * Turns a ball's contacts into its disappearance: a collision sets the wait and starts a
 * coroutine, which shrinks the ball, switches it off and has the piece check its children.
 */
#include "game/pieces/rainbow_object_handler.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/pieces/explodable_multi_object_handler.h"

namespace game {

void RainbowObjectHandler::Init() {
  PhysicsRelatedObjectHandler::Init();
  _objectType = ::game::ObjectType::Rainbow;
}

void RainbowObjectHandler::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::Collider2D* other = collision.collider;
  if (!other || other->CompareTag("BG_Top") || other->CompareTag("BG")) return;
  _isExplodeCallerSelf = true;
  // A later contact starts a coroutine of its own. If the ball touches a piece and reaches the
  // floor one second later, the second coroutine has no wait and shrinks it then, not after three.
  _wait = other->CompareTag("Floor") ? 0 : kStaySeconds;
  Execute();
}

void RainbowObjectHandler::Execute() { StartCoroutine(ExecuteCo()); }

engine::Routine RainbowObjectHandler::ExecuteCo() {
  co_await engine::WaitForSeconds{_wait};
  // Ends calls of Execute made before any counting collision, and keeps overlapping coroutines
  // from starting a second shrink.
  if (!_isExplodeCallerSelf || _isExploding) co_return;
  _isExploding = true;
  engine::Tweens::Scale(transform(), 0.0f, kShrinkSeconds)
      .SetEase(engine::Ease::InCirc)
      .OnComplete([this] {
        gameObject()->SetActive(false);
        if (_parentMultiObjectHandler) _parentMultiObjectHandler->CheckDisableChildren();
      });
}

}  // namespace game
