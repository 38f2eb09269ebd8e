/*
 * Gives a coloured layer its look, bursts it when it meets a match, and clears it at level end or
 * on a continue. A collision that passes the checks shows the effect and calls Execute, which goes
 * to the front plate while there is one; otherwise the burst event comes first, then the parts in
 * ExplodeTogether, then the layer itself. DestroyOnFinish and ExplodeToContinue go through
 * RemoveInPlace instead, which ignores plates and switches the layer and its parts off. Plates and
 * parts are added through the Add methods, so that the piece learns of them too.
 */
#include "game/pieces/default_object_handler.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/level_controller.h"
#include "game/effects/vfx_controller.h"
#include "game/pieces/editor_sprite_container.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/new_event_manager.h"
#include "game/pieces/wood_object_handler.h"
#include "game/play/circle_slot_manager.h"

#include <algorithm>

namespace game {

void DefaultObjectHandler::Init() {
  PhysicsRelatedObjectHandler::Init();
  _objectType = ::game::ObjectType::Default;
}

void CircleObjectHandler::Init() {
  DefaultObjectHandler::Init();
  _objectShape = ::game::ObjectShape::Circle;
}

void SquareObjectHandler::Init() {
  DefaultObjectHandler::Init();
  _objectShape = ::game::ObjectShape::Square;
}

void TriangleObjectHandler::Init() {
  DefaultObjectHandler::Init();
  _objectShape = ::game::ObjectShape::Triangle;
}

// The colour is kept even without a renderer or container, so matching still works on a layer that
// can't be drawn. The sprite follows the plates present at the time of the call; AddObstacle and
// RemoveObstacle leave it as it is until SetColor runs again.
void DefaultObjectHandler::SetColor(ColorType colorType) {
  _colorType = colorType;
  engine::SpriteRenderer* renderer = _spriteRenderer.get();
  const EditorSpriteContainer* sprites = _spriteContainer.get();
  if (!renderer || !sprites) return;
  renderer->sprite = HasObstacles() ? sprites->GetWoodSprite(colorType, _objectShape)
                                    : sprites->GetDefaultSprite(colorType, _objectShape);
}

void DefaultObjectHandler::SetColor(ColorType colorType, std::shared_ptr<engine::Sprite> sprite) {
  _colorType = colorType;
  if (auto* renderer = GetComponentInChildren<engine::SpriteRenderer>(true)) {
    renderer->sprite = std::move(sprite);
  }
}

void DefaultObjectHandler::Execute() { LayerExecute(true); }

void DefaultObjectHandler::ExecuteWithoutForce() { LayerExecute(false); }

void DefaultObjectHandler::LayerExecute(bool withForce) {
  if (!Obstacles.empty()) {
    // One call reaches one plate and stops there, so the layer itself can't burst before Obstacles
    // is empty.
    WoodObjectHandler* plate = Obstacles.front();
    withForce ? plate->Execute() : plate->ExecuteWithoutForce();
    return;
  }
  NewEventManager::OnObjectExecuted().Raise(*this);
  // A copy, because a bursting part may lead back to code that changes ExplodeTogether while the
  // loop runs.
  const std::vector<ObjectHandler*> together = ExplodeTogether;
  for (ObjectHandler* part : together) {
    withForce ? part->Execute() : part->ExecuteWithoutForce();
  }
  withForce ? PhysicsRelatedObjectHandler::Execute()
            : PhysicsRelatedObjectHandler::ExecuteWithoutForce();
}

void DefaultObjectHandler::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::Collider2D* other = collision.collider;
  if (!other || other->CompareTag("BG_Top")) return;
  EndInitialDrop(other);
  ObjectHandler* partner = other->GetComponent<ObjectHandler>();
  if (!other->CompareTag("Ring") || !partner) return;
  if (_isCollided || _isExecuted || IsInOwnPiece(partner)) return;
  if (LevelController::instance &&
      LevelController::instance->currentGameState == GameStates::Finish) {
    return;
  }
  // A red layer ignores a blue partner, but a Rainbow one takes on blue first, so the effect and
  // the burst carry the partner's colour. A partner without a colour counts as a match only if it
  // is Rainbow itself.
  if (auto* colorable = dynamic_cast<IColorable*>(partner)) {
    if (colorable->GetColor() != _colorType) {
      if (_objectType != ::game::ObjectType::Rainbow) return;
      _colorType = colorable->GetColor();
    }
  } else if (partner->ObjectType() != ::game::ObjectType::Rainbow) {
    return;
  }
  if (auto* vfx = VFXController::Instance) {
    const engine::Vector2 point =
        collision.contacts.empty() ? engine::Vector2{} : collision.contacts.front().point;
    vfx->ShowExplosion({point.x, point.y, 0}, _objectType, _colorType);
  }
  Execute();
}

void DefaultObjectHandler::DestroyOnFinish() { RemoveInPlace(false); }

void DefaultObjectHandler::ExplodeToContinue() {
  RemoveInPlace(true);
  // Comes after the layer and its parts are switched off, since the piece goes back to the pool
  // only when it finds none of its parts active.
  if (_parentMultiObjectHandler) _parentMultiObjectHandler->CheckDisableChildren();
  if (auto* m = CircleSlotManager::Instance) m->AddColorToDictionary(_colorType);
}

void DefaultObjectHandler::RemoveInPlace(bool giveColoursBack) {
  if (auto* vfx = VFXController::Instance) {
    vfx->ShowExplosion(transform().position(), _objectType, _colorType);
  }
  gameObject()->SetActive(false);
  NewEventManager::OnObjectExecutedOnHalfExplodeOrFinish().Raise(*this);
  for (ObjectHandler* part : ExplodeTogether) {
    part->gameObject()->SetActive(false);
    if (auto* physics = dynamic_cast<PhysicsRelatedObjectHandler*>(part)) {
      NewEventManager::OnObjectExecutedOnHalfExplodeOrFinish().Raise(*physics);
    }
    auto* colorable = giveColoursBack ? dynamic_cast<IColorable*>(part) : nullptr;
    if (auto* m = CircleSlotManager::Instance; colorable && m) {
      m->AddColorToDictionary(colorable->GetColor());
    }
  }
}

void DefaultObjectHandler::AddObstacle(WoodObjectHandler* plate) {
  if (!plate) return;
  // The count before adding is the index of the spawn point: with one plate attached the next goes
  // to woodSpawnPoints[1]. A plate without a spawn point keeps its place but is still recorded.
  const size_t slot = Obstacles.size();
  if (slot < woodSpawnPoints.size() && woodSpawnPoints[slot]) {
    engine::Transform* spawn = woodSpawnPoints[slot];
    plate->transform().SetPosition(spawn->position());
    plate->gameObject()->SetParent(spawn->gameObject(), true);
    plate->transform().SetLocalRotation(engine::Quaternion::Identity());
  }
  Obstacles.push_back(plate);
  if (_parentMultiObjectHandler) _parentMultiObjectHandler->AddObstacleHandler(plate);
}

void DefaultObjectHandler::RemoveObstacle(WoodObjectHandler* plate) {
  auto it = std::find(Obstacles.begin(), Obstacles.end(), plate);
  if (it != Obstacles.end()) Obstacles.erase(it);
}

void DefaultObjectHandler::AddExplodeTogetherElement(ObjectHandler* part) {
  if (!part) return;
  if (_parentMultiObjectHandler) _parentMultiObjectHandler->AddObjectHandler(part);
  ExplodeTogether.push_back(part);
}

}  // namespace game
