#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/wire.h"
#include "game/pieces/object_handler.h"

#include <vector>

namespace engine {
class BoxCollider2D;
class Collider2D;
}  // namespace engine

namespace game {

class DefaultObjectHandler;

/// A fixed obstacle of a level layout: it breaks when a shape layer lying in its trigger area
/// bursts, and flies to the goal icons of its kind. `IceObjectHandler`, `RockObjectHandler` and
/// `WoodObstacleHandler` differ only in their kind, their default area and whether they leave the
/// spawner's obstacle list.
class FixedObstacleHandler : public ObjectHandler {
 public:
  /// The layers inside the trigger area; a layer inside through two colliders is listed twice.
  std::vector<DefaultObjectHandler*> touchedObjectHandlers;
  /// The area around the obstacle in which layers count as touching it.
  engine::Required<engine::BoxCollider2D> _triggerArea{this, "_triggerArea"};
  /// Use `_defaultRadius` as the area size; else a square of `_triggerRadius`.
  bool _isDefaultRadius = true;
  float _triggerRadius = 0;
  engine::Vector2 _defaultRadius;

  /// Records the start transform, sets the kind and sizes the trigger area. Runs when the
  /// component is created.
  void Init() override;
  /// A layer burst: the obstacle breaks when that layer touches it and it has not burst yet.
  void OnObjectExecuted(DefaultObjectHandler& layer);
  /// Both burst forms, once: an obstacle that has burst ignores further calls.
  void Execute() override;
  void ExecuteWithoutForce() override;
  /// Off the spawner's obstacle list (rock and box), the explosion of its kind, the goal flights,
  /// deactivation. Obstacles belong to no piece.
  void OnExecutionCompleted() override;
  /// Sets the trigger area's size from `_isDefaultRadius`, `_triggerRadius` and `_defaultRadius`.
  void SizeTriggerArea();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 protected:
  FixedObstacleHandler(::game::ObjectType type, engine::Vector2 defaultRadius,
                       bool leavesObstacleList);
  FixedObstacleHandler(const FixedObstacleHandler&) = default;

 private:
  ::game::ObjectType _kind;
  bool _leavesObstacleList;
  engine::Subscription _executed;
};

}  // namespace game
