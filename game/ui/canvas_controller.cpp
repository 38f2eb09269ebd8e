#include "game/ui/canvas_controller.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/difficulty/dynamic_difficulty_controller.h"
#include "game/economy/coin_manager.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/ui_controller.h"
#include "game/ui/screen_manager.h"

#include <string>

namespace game {
namespace {

constexpr const char* kCurrencyKey = "Currency";
constexpr const char* kLevelKey = "level";
constexpr const char* kCurrentLevelKey = "currentLevel";
constexpr int kGameSceneIndex = 1;
/// Over every other canvas while a result shows.
constexpr int kResultSortingOrder = 100;
constexpr float kWinPanelDelaySeconds = 0.2f;

void SetText(engine::Text* label, int value) {
  if (label) label->text = std::to_string(value);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void ReloadGameScene() {
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene(kGameSceneIndex);
}

}  // namespace

float CanvasController::Currency() const { return engine::PlayerPrefs::GetFloat(kCurrencyKey); }

void CanvasController::SetCurrency(float value) {
  _currency = value;
  // A new player starts from the initial amount, whatever the first write asks for.
  if (!engine::PlayerPrefs::HasKey(kCurrencyKey)) {
    _currency = static_cast<float>(CoinManager::InitialCoinAmount());
  }
  engine::PlayerPrefs::SetFloat(kCurrencyKey, _currency);
  onCurrencyChanged.Raise();
}

int CanvasController::Level() const { return engine::PlayerPrefs::GetInt(kLevelKey); }

void CanvasController::SetLevel(int value) {
  _level = value;
  engine::PlayerPrefs::SetInt(kLevelKey, value);
}

int CanvasController::CurrentLevel() const { return engine::PlayerPrefs::GetInt(kCurrentLevelKey); }

void CanvasController::SetCurrentLevel(int value) {
  _currentLevel = value;
  engine::PlayerPrefs::SetInt(kCurrentLevelKey, value);
}

void CanvasController::FinishLevel(bool isWin) {
  if (isWin) {
    StartCoroutine(ShowFinishWinPanel());
  } else if (DynamicDifficultyController* difficulty = DynamicDifficultyController::instance) {
    difficulty->FinishLevel(false);
  }
}

engine::Routine CanvasController::ShowFinishWinPanel() {
  if (ScreenManager* screens = ScreenManager::instance) screens->ChangeScreen(ScreenType::FINISH);
  SetResultSortingOrder();
  co_await engine::WaitForSeconds{kWinPanelDelaySeconds};
  // The board clears piece by piece after a win; the panel waits for the last burst.
  co_await engine::WaitUntil{
      [] { return !GameManager::Instance || GameManager::Instance->isGameFinish; }};
  co_await engine::WaitUntil{[] {
    return !CircleSlotManager::Instance || CircleSlotManager::Instance->IsAllObjectDestroyed();
  }};

  const int reward = CoinManager::LevelReward();
  if (finishCurrencyText) finishCurrencyText->text = std::to_string(reward);
  SetCurrency(Currency() + static_cast<float>(reward));

  SetActive(finishPanel, true);
  SetActive(winPanel, true);
  if (levelCompletedTMP) levelCompletedTMP->text = "Level  " + std::to_string(CurrentLevel() + 1);

  AdvanceLevel();
  // Counted after the advance: the streak reads the grown completed-level count.
  if (DynamicDifficultyController* difficulty = DynamicDifficultyController::instance) {
    difficulty->FinishLevel(true);
  }
}

void CanvasController::AdvanceLevel() {
  SetLevel(Level() < maxLevel ? Level() + 1 : loopStartLevel);
  SetCurrentLevel(CurrentLevel() + 1);
}

engine::Routine CanvasController::ShowFinishFailParameters(ScreenType screenType) {
  (void)screenType;  // the fail reason of the level report
  SetResultSortingOrder();
  if (levelFailedTMP) levelFailedTMP->text = "Level  " + std::to_string(CurrentLevel() + 1);
  co_return;
}

void CanvasController::SetResultSortingOrder() {
  if (auto* canvas = GetComponent<engine::Canvas>()) canvas->sortingOrder = kResultSortingOrder;
}

void CanvasController::SendMissionStartEvent() {
  engine::Log::Info("mission started: Level_" + std::to_string(CurrentLevel() + 1));
}

void CanvasController::StartTutorial(TutorialTypes type) {
  SetActive(winPanel, false);
  SetActive(finishPanel, false);
  SetActive(tutorialPanel, true);
  switch (type) {
    case TutorialTypes::None:
      if (EventManager* hub = EventManager::instance) hub->StartLevel();
      break;
    case TutorialTypes::Horizontal:
      break;  // the swiping hand shows over the panel
    default:
      engine::Log::Warning("There is not a such tutorial type");
      break;
  }
}

void CanvasController::OpenOnboardingPanel(OnboardingType type, float waitTime) {
  (void)waitTime;  // the panel shows at once
  _currentOnboardingType = type;
  SetActive(tutorialPanel, true);
}

void CanvasController::StopScaleHandIcon() { SetActive(tutorialPanel, false); }

void CanvasController::CloseOnboardingPanel() {
  SetActive(tutorialPanel, false);
  const int type = static_cast<int>(_currentOnboardingType);
  if (type <= static_cast<int>(OnboardingType::TUTORIAL6)) {
    engine::PlayerPrefs::SetInt("TUTORIAL" + std::to_string(type), 1);
  }
  // The drag tutorial's close starts the level proper.
  if (_currentOnboardingType == OnboardingType::TUTORIAL0) {
    if (EventManager* hub = EventManager::instance) hub->StartLevel();
  }
}

void CanvasController::SetFailRedlineCost(int cost) { SetText(redlineContinueCostText, cost); }

void CanvasController::SetFailMoveCost(int cost) { SetText(moveContinueCostText, cost); }

void CanvasController::SetFailRedLineMoveCost(int cost) {
  SetText(redLineMoveContinueCostText, cost);
}

void CanvasController::IncreaseCurrentContinueCount() {
  _continuedFromReward = true;
  ++_currentContinueCount;
}

void CanvasController::AcceptContinueFromRedLinePanel() { AcceptContinue(Offer::Redline); }

void CanvasController::AcceptContinueFromMovePanel() { AcceptContinue(Offer::Move); }

void CanvasController::AcceptContinueFromRedlineAndMovePanel() {
  AcceptContinue(Offer::RedlineAndMove);
}

void CanvasController::AcceptContinue(Offer offer) {
  CoinManager* coins = CoinManager::instance;
  if (!isActivePanelButtons || !coins) return;
  const int price = offer == Offer::Redline ? coins->RedlineGetContinueCost()
                    : offer == Offer::Move  ? coins->MoveGetContinueCost()
                                            : coins->RedLineMoveGetContinueCost();
  ScreenManager* screens = ScreenManager::instance;
  if (Currency() < static_cast<float>(price)) {
    if (screens) screens->ChangeScreen(ScreenType::SHOP);
    return;
  }
  SetCurrency(Currency() - static_cast<float>(price));
  if (offer == Offer::Redline) coins->RedlineIncreaseContinueCount();
  if (offer == Offer::Move) coins->MoveIncreaseContinueCount();
  if (screens) screens->ChangeScreen(ScreenType::GAME);
  UIController* ui = UIController::instance;
  if (offer != Offer::Redline && ui) ui->AddMovesCount(coins->MovesToAdd);
  if (offer == Offer::RedlineAndMove && ui) ui->ToggleCheckingLine(false);
  if (offer != Offer::Move) {
    if (CircleSlotManager* spawner = CircleSlotManager::Instance) spawner->ExplodeHalfOfCircles();
  }
  IncreaseCurrentContinueCount();
}

void CanvasController::OnClickCloseButton() {
  if (!isActivePanelButtons) return;
  if (ScreenManager* screens = ScreenManager::instance) screens->ChangeScreen(ScreenType::FINISH);
}

void CanvasController::OnClickSettingButton() {
  if (ScreenManager* screens = ScreenManager::instance) screens->ChangeScreen(ScreenType::SETTINGS);
}

void CanvasController::OnClickFakeNextButton() {
  AdvanceLevel();
  ReloadGameScene();
}

void CanvasController::BackLevel() {
  if (Level() > 1) {
    SetLevel(Level() - 1);
    SetCurrentLevel(CurrentLevel() - 1);
  } else {
    SetLevel(1);
    SetCurrentLevel(1);
  }
  ReloadGameScene();
}

void CanvasController::ClickRestartButton() { ReloadGameScene(); }

void CanvasController::ClickNextButton() { ReloadGameScene(); }

void CanvasController::Awake() {
  instance = this;
  _hub = nullptr;  // a copy subscribes for itself
  Subscribe();
}

void CanvasController::Start() {
  // A hub created after this controller is subscribed to here.
  if (!_hub) Subscribe();
  // Reloads the balance; on a fresh install this first write stores the initial coins.
  SetCurrency(Currency());
}

void CanvasController::Subscribe() {
  EventManager* hub = EventManager::instance;
  if (!hub) return;
  _hub = hub;
  _finishId = hub->AddOnFinishLevel([this](bool isWin) { FinishLevel(isWin); });
  _nextId = hub->OnClickNextButton.Add([this] { ClickNextButton(); });
  _restartId = hub->OnClickRestartButton.Add([this] { ClickRestartButton(); });
}

void CanvasController::OnDestroy() {
  if (EventManager* hub = _hub.get()) {
    hub->RemoveOnFinishLevel(_finishId);
    hub->OnClickNextButton.Remove(_nextId);
    hub->OnClickRestartButton.Remove(_restartId);
  }
  if (instance == this) instance = nullptr;
}

}  // namespace game
