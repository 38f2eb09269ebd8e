/*
 * Tracks the level's coarse state from the hub's events. Awake subscribes to whichever hub is
 * published at that moment and does not retry, so without one the state changes only through
 * direct calls.
 */
#include "game/core/level_controller.h"

#include "game/core/event_manager.h"

namespace game {

void LevelController::StartTutorial(TutorialTypes type) {
  currentGameState = GameStates::Tutorial;
  currentTutorialType = type;
}

void LevelController::StartLevel() { currentGameState = GameStates::Start; }

void LevelController::FinishLevel(bool isWin) {
  (void)isWin;  // either result ends the level
  currentGameState = GameStates::Finish;
}

void LevelController::Awake() {
  instance = this;
  EventManager* hub = EventManager::instance;
  if (!hub) return;
  _tutorial = hub->SubscribeOnStartTutorial([this](TutorialTypes type) { StartTutorial(type); });
  _start = hub->OnStartLevel.Subscribe([this] { StartLevel(); });
  _finish = hub->SubscribeOnFinishLevel([this](bool isWin) { FinishLevel(isWin); });
  _next = hub->OnClickNextButton.Subscribe([this] { ClickNextButton(); });
  _restart = hub->OnClickRestartButton.Subscribe([this] { ClickRestartButton(); });
}

void LevelController::OnDestroy() {
  // The callbacks capture this; resetting the subscriptions stops the hub calling into a
  // controller that is going away.
  for (engine::Subscription* s : {&_tutorial, &_start, &_finish, &_next, &_restart}) s->Reset();
  if (instance == this) instance = nullptr;
}

}  // namespace game
