#include "game/ui/canvas_controller.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/difficulty/dynamic_difficulty_controller.h"
#include "game/economy/coin_manager.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/ui_controller.h"
#include "game/services/game_data_manager.h"
#include "game/ui/loading_popup.h"
#include "game/ui/main_menu_manager.h"
#include "game/ui/screen_manager.h"
#include "game/ui/sound_manager.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {
namespace {

constexpr int kGameSceneIndex = 1;
/// Over every other canvas while a result shows.
constexpr int kResultSortingOrder = 100;
constexpr float kWinPanelDelaySeconds = 0.2f;
constexpr float kConfettiDelaySeconds = 0.5f;
constexpr float kDoubleCoinTextDelaySeconds = 2;
/// Handed with the double-coin flight, which asks for no extra coins.
constexpr int kDoubleCoinExtraCoins = 25;
/// The paid reward is shown as at most this many coins, leaving once the win panel has come in
/// and its first stars have popped (real seconds).
constexpr int kRewardCoins = 15;
constexpr float kRewardCoinsDelaySeconds = 0.6f;
/// From this shown level on the win panel's next and double-coin buttons sit side by side.
constexpr int kSideBySideFromLevel = 5;
constexpr float kSideBySideScale = 0.7f;
constexpr float kSideBySideX = 150;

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

void ChangeScreen(ScreenType screen) {
  if (ScreenManager* screens = ScreenManager::instance) screens->ChangeScreen(screen);
}

/// What a level lost through the fail offer `offer` was lost to; empty for any other screen.
std::string FailCause(ScreenType offer) {
  switch (offer) {
    case ScreenType::FAIL_MOVE:
      return "Out of moves";
    case ScreenType::FAIL_REDLINE:
      return "Over the red line";
    case ScreenType::FAIL_REDLINE_MOVE:
      return "Out of moves, over the red line";
    default:
      return "";
  }
}

/// The world point under an interface element (whose world position is in screen pixels) as
/// the main camera sees it; other objects are already in the world.
engine::Vector3 WorldPointOf(const engine::Transform& transform) {
  const engine::Vector3 position = transform.position();
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !transform.gameObject()->GetComponent<engine::RectTransform>()) return position;
  const engine::Vector3 eye = camera->transform().position();
  return camera->ScreenToWorldPoint({position.x, position.y, -eye.z});
}

}  // namespace

void CanvasController::FinishLevel(bool isWin) {
  if (isWin) {
    StartCoroutine(ShowFinishWinPanel());
  } else if (DynamicDifficultyController* difficulty = DynamicDifficultyController::instance) {
    difficulty->FinishLevel(false);
  }
}

engine::Routine CanvasController::ShowFinishWinPanel() {
  if (GameDataManager* data = GameDataManager::instance) data->SetFailCount(0);
  ChangeScreen(ScreenType::FINISH);
  if (confetti) engine::GameObject::Instantiate(*confetti);
  SetSortingOrder(kResultSortingOrder);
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
  // Paid at once; the counter over the results counts it in as its coins land.
  if (CoinManager* coins = CoinManager::instance; coins && finishCoinImage && finishCounterCoin) {
    coins->FlyPaidGolds(*finishCoinImage, *finishCounterCoin, reward, kRewardCoins,
                        kRewardCoinsDelaySeconds);
  }

  SetActive(finishPanel, true);
  SetActive(winPanel, true);
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayWin();
  if (levelCompletedTMP) levelCompletedTMP->text = "Level  " + std::to_string(CurrentLevel() + 1);
  // The completed level's report point: the next level starts counting afresh.
  if (GameDataManager* data = GameDataManager::instance) {
    data->SetLevelAttemptNumber(0);
    data->ResetDatas();
  }

  AdvanceLevel();
  // Counted after the advance: the streak reads the grown completed-level count.
  if (DynamicDifficultyController* difficulty = DynamicDifficultyController::instance) {
    difficulty->FinishLevel(true);
  }
  co_await engine::WaitForSeconds{kConfettiDelaySeconds};
  SetActive(finishConfetties, true);
}

engine::Routine CanvasController::ShowFinishFailParameters(ScreenType screenType) {
  if (GameDataManager* data = GameDataManager::instance) data->SetFailCount(data->FailCount() + 1);
  SetSortingOrder(kResultSortingOrder);
  if (levelFailedTMP) levelFailedTMP->text = "Level  " + std::to_string(CurrentLevel() + 1);
  if (failCauseText) {
    // Straight from gameplay (no continue left) the screen says nothing: the offer asked for does.
    const ScreenManager* screens = ScreenManager::instance;
    const ScreenType offer =
        screenType == ScreenType::GAME && screens ? screens->lastFailOffer : screenType;
    failCauseText->text = FailCause(offer);
  }
  // The failed level's report point; the attempt counter stays for the next start.
  if (GameDataManager* data = GameDataManager::instance) data->ResetDatas();
  co_return;
}

void CanvasController::SetSortingOrder(int order) {
  if (auto* canvas = GetComponent<engine::Canvas>()) canvas->sortingOrder = order;
}

void CanvasController::SendMissionStartEvent() {
  if (GameDataManager* data = GameDataManager::instance) {
    data->SetLevelAttemptNumber(data->LevelAttemptNumber() + 1);
  }
  engine::Log::Info("mission started: Level_" + std::to_string(CurrentLevel() + 1));
}

void CanvasController::SetLevelInfo() {
  if (!levelInfo) return;
  if (hasLevelInfo) levelInfo->text = "Level " + std::to_string(CurrentLevel() + 1);
  levelInfo->gameObject()->SetActive(hasLevelInfo);
}

void CanvasController::ShowBannerAdsAndOtherButtons() {
  if (CurrentLevel() + 1 < kSideBySideFromLevel) return;
  engine::RectTransform* next = nullptr;
  for (engine::Button* button : {nextButton, doubleCoinButton}) {
    if (!button) continue;
    button->transform().SetLocalScale(engine::Vector3::One() * kSideBySideScale);
    button->gameObject()->SetActive(true);
  }
  if (nextButton) next = nextButton->GetComponent<engine::RectTransform>();
  if (!next) return;
  const engine::Vector3 anchored = next->anchoredPosition3D;
  next->anchoredPosition3D = {-kSideBySideX, anchored.y, anchored.z};
  if (engine::RectTransform* doubled =
          doubleCoinButton ? doubleCoinButton->GetComponent<engine::RectTransform>() : nullptr) {
    doubled->anchoredPosition3D = {kSideBySideX, anchored.y, anchored.z};
  }
}

void CanvasController::GiveDoubleCoin() {
  if (doubleCoinButton) doubleCoinButton->interactable = false;
  const int amount = CoinManager::LevelReward();
  CoinManager* coins = CoinManager::instance;
  if (coins && doubleCoinButton && finishCoinImage) {
    coins->AddGolds(WorldPointOf(doubleCoinButton->transform()), WorldPointOf(*finishCoinImage),
                    amount, 1, false, kDoubleCoinExtraCoins);
  }
  StartCoroutine(DoubleCoinText(amount));
}

engine::Routine CanvasController::DoubleCoinText(int amount) {
  co_await engine::WaitForSeconds{kDoubleCoinTextDelaySeconds};
  if (finishCurrencyText) finishCurrencyText->text = std::to_string(amount * 2);
}

// Onboarding.

void CanvasController::StartTutorial(TutorialTypes type) {
  SetActive(winPanel, false);
  SetActive(failPanel, false);
  SetActive(finishPanel, false);
  Onboarding::StartTutorial(*this, type);
}

// Continues and buttons.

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
  if (Currency() < static_cast<float>(price)) {
    ChangeScreen(ScreenType::SHOP);
    return;
  }
  SetCurrency(Currency() - static_cast<float>(price));
  if (offer == Offer::Redline) coins->RedlineIncreaseContinueCount();
  if (offer == Offer::Move) coins->MoveIncreaseContinueCount();
  ChangeScreen(ScreenType::GAME);
  UIController* ui = UIController::instance;
  if (offer != Offer::Redline && ui) ui->AddMovesCount(coins->MovesToAdd);
  if (offer == Offer::RedlineAndMove && ui) ui->ToggleCheckingLine(false);
  if (offer != Offer::Move) {
    if (CircleSlotManager* spawner = CircleSlotManager::Instance) spawner->ExplodeHalfOfCircles();
  }
  IncreaseCurrentContinueCount();
}

void CanvasController::OnClickCloseButton() {
  if (isActivePanelButtons) ChangeScreen(ScreenType::FINISH);
}

void CanvasController::OnClickSettingButton() { ChangeScreen(ScreenType::SETTINGS); }

void CanvasController::OnClickFakeNextButton() {
  AdvanceLevel();
  ReloadGameScene();
}

void CanvasController::BackLevel() {
  StepBackLevel();
  ReloadGameScene();
}

void CanvasController::LoadGameSceneWithPopup() {
  if (_loadingPopup) {
    _loadingPopup->LoadScene(kGameSceneIndex);
  } else {
    engine::SceneManager::LoadScene(kGameSceneIndex);
  }
}

void CanvasController::ClickRestartButton() {
  engine::Time::SetTimeScale(1);
  if (GameDataManager* data = GameDataManager::instance) data->fromRestart = true;
  LoadGameSceneWithPopup();
}

void CanvasController::ClickNextButton() { NextLevel(); }

void CanvasController::NextLevel() {
  if (MainMenuManager* menu = MainMenuManager::instance) menu->StartAnimationInLevelCompleted();
  ChangeScreen(ScreenType::HOME);
}

void CanvasController::ClickContinueButton() { ChangeScreen(ScreenType::HOME); }

void CanvasController::OnClickStartLevelButton() {
  if (GameDataManager* data = GameDataManager::instance) data->fromStart = true;
  LoadGameSceneWithPopup();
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
