#include "game/ui/canvas_controller.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/services/game_data_manager.h"
#include "game/ui/screen_manager.h"

#include <string>

namespace game {
namespace {

constexpr int kGameSceneIndex = 1;

void ReloadGameScene() {
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene(kGameSceneIndex);
}

}  // namespace

void CanvasController::SendMissionStartEvent() {
  if (GameDataManager* data = GameDataManager::instance) {
    data->SetLevelAttemptNumber(data->LevelAttemptNumber() + 1);
  }
  engine::Log::Info("mission started: Level_" + std::to_string(CurrentLevel() + 1));
}

void CanvasController::StartTutorial(TutorialTypes type) {
  HideResults();
  Onboarding::StartTutorial(*this, type);
}

void CanvasController::OnClickSettingButton() {
  if (ScreenManager* screens = ScreenManager::instance) screens->ChangeScreen(ScreenType::SETTINGS);
}

void CanvasController::OnClickFakeNextButton() {
  AdvanceLevel();
  ReloadGameScene();
}

void CanvasController::BackLevel() {
  StepBackLevel();
  ReloadGameScene();
}

// Lifecycle.

void CanvasController::Awake() {
  instance = this;
  LoadLevel();
  if (!hasTutorial) MarkEveryTutorialDone();
  _hub = nullptr;  // a copy subscribes for itself
  Subscribe();
}

void CanvasController::Start() {
  // A hub created after this controller is subscribed to here.
  if (!_hub) Subscribe();
  KeepLevelWithinBounds();
  SetLevelInfo();
  // Reloads the balance; on a fresh install this first write stores the initial coins.
  SetCurrency(Currency());
}

void CanvasController::SetLevelInfo() {
  if (!levelInfo) return;
  if (hasLevelInfo) levelInfo->text = "Level " + std::to_string(CurrentLevel() + 1);
  levelInfo->gameObject()->SetActive(hasLevelInfo);
}

void CanvasController::Subscribe() {
  EventManager* hub = EventManager::instance;
  if (!hub) return;
  _hub = hub;
  _tutorialId = hub->AddOnStartTutorial([this](TutorialTypes type) { StartTutorial(type); });
  _finishId = hub->AddOnFinishLevel([this](bool isWin) { FinishLevel(isWin); });
  _nextId = hub->OnClickNextButton.Add([this] { ClickNextButton(); });
  _restartId = hub->OnClickRestartButton.Add([this] { ClickRestartButton(); });
}

void CanvasController::OnDestroy() {
  if (EventManager* hub = _hub.get()) {
    hub->RemoveOnStartTutorial(_tutorialId);
    hub->RemoveOnFinishLevel(_finishId);
    hub->OnClickNextButton.Remove(_nextId);
    hub->OnClickRestartButton.Remove(_restartId);
  }
  if (instance == this) instance = nullptr;
}

}  // namespace game
