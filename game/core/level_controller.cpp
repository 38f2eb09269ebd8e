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
  _hub = hub;
  _tutorialId = hub->AddOnStartTutorial([this](TutorialTypes type) { StartTutorial(type); });
  _startId = hub->OnStartLevel.Add([this] { StartLevel(); });
  _finishId = hub->AddOnFinishLevel([this](bool isWin) { FinishLevel(isWin); });
  _nextId = hub->OnClickNextButton.Add([this] { ClickNextButton(); });
  _restartId = hub->OnClickRestartButton.Add([this] { ClickRestartButton(); });
}

void LevelController::OnDestroy() {
  if (EventManager* hub = _hub.get()) {
    hub->RemoveOnStartTutorial(_tutorialId);
    hub->OnStartLevel.Remove(_startId);
    hub->RemoveOnFinishLevel(_finishId);
    hub->OnClickNextButton.Remove(_nextId);
    hub->OnClickRestartButton.Remove(_restartId);
  }
  if (instance == this) instance = nullptr;
}

}  // namespace game
