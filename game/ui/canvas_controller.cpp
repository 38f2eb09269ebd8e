/*
 * Ties the gameplay canvas to the event hub and the saved progress, and answers its settings and
 * developer buttons. `Awake` publishes the controller, loads the level and subscribes; `Start`
 * subscribes if that found no hub, then corrects the level, labels it and writes the balance back.
 * The developer buttons change the level first and then reload the game scene.
 */
#include "game/ui/canvas_controller.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/services/analytics.h"
#include "game/services/game_data_manager.h"
#include "game/ui/screen_manager.h"

#include <string>

namespace game {
namespace {

constexpr int kGameSceneIndex = 1;

void ReloadGameScene() {
  // Ends a pause before the load, so that the reload is not asked for with the time scale still at
  // 0.
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene(kGameSceneIndex);
}

}  // namespace

void CanvasController::SendMissionStartEvent() {
  GameDataManager* data = GameDataManager::instance;
  if (!data) return;
  // Counted before the report and even without analytics: a stored 2 is set to 3, and the report
  // takes the number read back.
  data->SetLevelAttemptNumber(data->LevelAttemptNumber() + 1);
  // A start: nothing played, reached or spent yet.
  if (Analytics* analytics = Analytics::Instance) {
    // The level index starts at 0, so index 0 is reported as level 1, matching the label.
    analytics->MissionStarted(CurrentLevel() + 1, data->LevelAttemptNumber(),
                              {.target_score = data->TargetScore()},
                              {.coin_balance = data->CoinBalance()});
  }
}

void CanvasController::StartTutorial(TutorialTypes type) {
  HideResults();
  Onboarding::StartTutorial(*this, type);
}

void CanvasController::OnClickSettingButton() {
  if (ScreenManager* screens = ScreenManager::instance) screens->ChangeScreen(ScreenType::SETTINGS);
}

void CanvasController::OnClickPrivacyPolicy() {
  if (privacyPolicyUrl.empty()) {
    engine::Log::Warning("CanvasController: no privacy-policy page is configured");
  } else if (urlOpener) {
    urlOpener->Open(privacyPolicyUrl);
  } else {
    engine::Log::Info("privacy policy: " + privacyPolicyUrl);
  }
}

void CanvasController::OnClickFakeNextButton() {
  // The level has to move before the reload, because `Awake` loads the saved level.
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
  Subscribe();
}

void CanvasController::Start() {
  // A hub created after this controller is subscribed to here.
  if (!_finish) Subscribe();
  // Comes before the label, which would otherwise show a level outside the bounds.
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
  // Without a hub all four subscriptions stay empty, which `Start` detects through `_finish`.
  EventManager* hub = EventManager::instance;
  if (!hub) return;
  _tutorial = hub->SubscribeOnStartTutorial([this](TutorialTypes type) { StartTutorial(type); });
  _finish = hub->SubscribeOnFinishLevel([this](bool isWin) { FinishLevel(isWin); });
  _next = hub->OnClickNextButton.Subscribe([this] { ClickNextButton(); });
  _restart = hub->OnClickRestartButton.Subscribe([this] { ClickRestartButton(); });
}

void CanvasController::OnDestroy() {
  // The handlers capture `this`, so their subscriptions must not outlive the controller.
  for (engine::Subscription* s : {&_tutorial, &_finish, &_next, &_restart}) s->Reset();
  if (instance == this) instance = nullptr;
}

}  // namespace game
