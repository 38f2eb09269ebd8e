/*
 * Breaks a fixed obstacle when a shape layer lying in its trigger area bursts. Trigger enter and
 * exit maintain the list of layers in the area, and the burst event, subscribed to from enable to
 * disable, is checked against that list. A match starts the base class's shrink, whose end runs
 * the override of OnExecutionCompleted here.
 */
#include "game/pieces/fixed_obstacle_handler.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/effects/vfx_controller.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/new_event_manager.h"
#include "game/play/circle_slot_manager.h"

#include <algorithm>

namespace game {

FixedObstacleHandler::FixedObstacleHandler(::game::ObjectType type, engine::Vector2 defaultRadius,
                                           bool leavesObstacleList)
    : _defaultRadius(defaultRadius), _kind(type), _leavesObstacleList(leavesObstacleList) {}

void FixedObstacleHandler::Awake() { Init(); }

// The base Init leaves the type alone, so the kind given to the constructor is put in place here.
void FixedObstacleHandler::Init() {
  ObjectHandler::Init();
  _objectType = _kind;
  SizeTriggerArea();
}

void FixedObstacleHandler::SizeTriggerArea() {
  if (engine::BoxCollider2D* area = _triggerArea.get()) {
    // With `_defaultRadius` {1.0, 0.93} the box is 1.0 by 0.93; with the flag off and
    // `_triggerRadius` 2 it is 2 by 2.
    area->SetSize(_isDefaultRadius ? _defaultRadius
                                   : engine::Vector2(_triggerRadius, _triggerRadius));
  }
}

void FixedObstacleHandler::OnEnable() {
  _executed = NewEventManager::OnObjectExecuted().Subscribe(
      [this](DefaultObjectHandler& layer) { OnObjectExecuted(layer); });
}

void FixedObstacleHandler::OnDisable() { _executed.Reset(); }

void FixedObstacleHandler::OnTriggerEnter2D(engine::Collider2D* other) {
  if (auto* layer = other->GetComponentInParent<DefaultObjectHandler>(true)) {
    touchedObjectHandlers.push_back(layer);
  }
}

void FixedObstacleHandler::OnTriggerExit2D(engine::Collider2D* other) {
  auto* layer = other->GetComponentInParent<DefaultObjectHandler>(true);
  const auto it = std::find(touchedObjectHandlers.begin(), touchedObjectHandlers.end(), layer);
  // Removes one entry per exit, so a layer listed twice still counts as touching until its second
  // collider has left too.
  if (layer && it != touchedObjectHandlers.end()) touchedObjectHandlers.erase(it);
}

void FixedObstacleHandler::OnObjectExecuted(DefaultObjectHandler& layer) {
  // The flag is set when the shrink starts, so layers bursting during the shrink change nothing.
  if (_isExecuted) return;
  if (std::find(touchedObjectHandlers.begin(), touchedObjectHandlers.end(), &layer) !=
      touchedObjectHandlers.end()) {
    ExecuteWithoutForce();
  }
}

void FixedObstacleHandler::Execute() {
  if (!_isExecuted) ObjectHandler::Execute();
}

void FixedObstacleHandler::ExecuteWithoutForce() {
  // The bomb and the hammer may reach an obstacle that is already shrinking; one burst counts.
  if (!_isExecuted) ObjectHandler::ExecuteWithoutForce();
}

// Replaces the base version instead of calling it, as there is no piece whose emptiness needs
// checking. The effects read the obstacle's position and kind before it is switched off.
void FixedObstacleHandler::OnExecutionCompleted() {
  if (_leavesObstacleList) {
    if (CircleSlotManager* spawner = CircleSlotManager::Instance)
      spawner->RemoveFromObstacleList(this);
  }
  if (VFXController* vfx = VFXController::Instance) {
    const engine::Vector3 at = transform().position();
    vfx->ShowExplosion(at, _objectType, ColorType::None);
    vfx->ShowMeshParticle(*this);
    vfx->ShowStarParticle(at, *this);
  }
  gameObject()->SetActive(false);
}

}  // namespace game
