/*
 * Shows one of a marker's two pictures; IsComplete has to be set before UpdateImage runs.
 */
#include "game/dailyspin/daily_object_handler.h"

#include "engine/scene/game_object.h"

namespace game {

void DailyObjectHandler::UpdateImage() {
  if (engine::GameObject* active = ActiveImage.get()) active->SetActive(!IsComplete);
  if (engine::GameObject* completed = CompletedImage.get()) completed->SetActive(IsComplete);
}

}  // namespace game
