#include "game/pieces/level_editor_handler.h"

#include "engine/scene/game_object.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"

namespace game {

void LevelEditorHandler::Awake() {
  LevelGoalImageHandlers = gameObject()->GetComponentsInChildren<GoalImageHandler>();
}

void LevelEditorHandler::Start() {
  CircleSlotManager* spawner = CircleSlotManager::Instance;
  if (!spawner) return;
  spawner->LevelEditorExploadables =
      gameObject()->GetComponentsInChildren<ExplodableMultiObjectHandler>();
  // A direct child only: obstacles kept under another name are not the spawner's to clear.
  if (const engine::GameObject* obstacles = gameObject()->Find(kObstaclesChild)) {
    spawner->LevelEditorObstacles = obstacles->GetComponentsInChildren<ObjectHandler>();
  }
}

}  // namespace game
