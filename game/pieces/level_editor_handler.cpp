#include "game/pieces/level_editor_handler.h"

#include "engine/scene/game_object.h"
#include "game/play/goal_image_handler.h"

namespace game {

void LevelEditorHandler::Awake() {
  LevelGoalImageHandlers = gameObject()->GetComponentsInChildren<GoalImageHandler>();
}

}  // namespace game
