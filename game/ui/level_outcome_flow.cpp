/*
 * Carries a level from its end to the next screen: win and fail results, continues bought with
 * coins, requests for rewarded ads, and the buttons that leave. A win runs as a coroutine on the
 * owner component, which waits for the board and an ad, pays the reward, shows the panels, reports
 * the level and only then advances the progress. Player progress is passed in by the caller, while
 * managers are reached through their static instances and skipped when absent. The rules for
 * continues and button layout come from the pure functions in level_outcome.
 */
#include "game/ui/level_outcome_flow.h"

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/difficulty/dynamic_difficulty_controller.h"
#include "game/economy/coin_manager.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/ui_controller.h"
#include "game/services/analytics.h"
#include "game/services/game_data_manager.h"
#include "game/services/max_manager.h"
#include "game/ui/canvas_steps.h"
#include "game/ui/level_outcome.h"
#include "game/ui/loading_popup.h"
#include "game/ui/main_menu_manager.h"
#include "game/ui/saved_progress.h"
#include "game/ui/screen_manager.h"
#include "game/ui/sound_manager.h"

#include <string>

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
/// The win panel's next and double-coin buttons when they sit side by side.
constexpr float kSideBySideScale = 0.7f;
constexpr float kSideBySideX = 150;

void SetText(engine::Text* label, int value) {
  if (label) label->text = std::to_string(value);
}

void ChangeScreen(ScreenType screen) {
  if (ScreenManager* screens = ScreenManager::instance) screens->ChangeScreen(screen);
}

/// An interstitial, when the ads manager's pacing allows one; the routine waiting on it goes on
/// once it has closed (at once when none showed).
engine::WaitUntil ShowInterstitial() {
  // Asks for the ad when called and returns the wait. The condition looks the manager up each time
  // it is polled, so the wait also ends if the manager goes away.
  if (MaxManager* ads = MaxManager::instance) ads->ShowInterstitial();
  return engine::WaitUntil{
      [] { return !MaxManager::instance || MaxManager::instance->InterStitialAdCompleted(); }};
}

// Only asks for the ad; nothing is granted at this point.
void ShowRewardedAd(RewardedTypes type) {
  if (MaxManager* ads = MaxManager::instance) ads->ShowRewardedAd(type);
}

/// The title of the win panel and of the level-failed popup: the level just played.
std::string ResultTitle(const SavedProgress& progress) {
  // The progress counts completed levels, so 6 completed gives the number 7. On a win this must be
  // read before AdvanceLevel, or the title would name the next level.
  return "Level  " + std::to_string(progress.CurrentLevel() + 1);
}

/// The coin price of a continue from fail offer `offer`.
int PriceOf(const CoinManager& coins, ScreenType offer) {
  // The default covers the combined offer, and any other screen passed in gets that price too.
  switch (offer) {
    case ScreenType::FAIL_REDLINE:
      return coins.RedlineGetContinueCost();
    case ScreenType::FAIL_MOVE:
      return coins.MoveGetContinueCost();
    default:
      return coins.RedLineMoveGetContinueCost();
  }
}

/// The world point under an interface element (whose world position is in screen pixels) as
/// the main camera sees it; other objects are already in the world.
engine::Vector3 WorldPointOf(const engine::Transform& transform) {
  const engine::Vector3 position = transform.position();
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !transform.gameObject()->GetComponent<engine::RectTransform>()) return position;
  const engine::Vector3 eye = camera->transform().position();
  // The third value is the distance from the camera: with the camera at z = -10 it is 10, which
  // reaches the plane z = 0 when the camera looks straight along z.
  return camera->ScreenToWorldPoint({position.x, position.y, -eye.z});
}

}  // namespace

// A loss is reported to the difficulty controller right here; a win is reported by the routine,
// after the progress has advanced. That routine keeps references to `owner` and `progress` across
// its waits, so both must outlive it.
void LevelOutcomeFlow::FinishLevel(engine::Component& owner, SavedProgress& progress, bool isWin) {
  if (MaxManager* ads = MaxManager::instance) ads->IncrementGamesPlayed();
  if (isWin) {
    owner.StartCoroutine(ShowFinishWinPanel(owner, progress));
  } else if (DynamicDifficultyController* difficulty = DynamicDifficultyController::instance) {
    difficulty->FinishLevel(false);
  }
}

engine::Routine LevelOutcomeFlow::ShowFinishWinPanel(engine::Component& owner,
                                                     SavedProgress& progress) {
  // A win ends the run of fails that ShowFinishFailParameters counts up.
  if (GameDataManager* data = GameDataManager::instance) data->SetFailCount(0);
  ChangeScreen(ScreenType::FINISH);
  // Spawned before the first wait, so this burst plays while the board is still clearing;
  // `finishConfetties` follows at the end.
  if (confetti) engine::GameObject::Instantiate(*confetti);
  SetSortingOrder(owner, kResultSortingOrder);
  co_await engine::WaitForSeconds{kWinPanelDelaySeconds};
  // The board clears piece by piece after a win; the panel waits for the last burst.
  co_await engine::WaitUntil{
      [] { return !GameManager::Instance || GameManager::Instance->isGameFinish; }};
  co_await engine::WaitUntil{[] {
    return !CircleSlotManager::Instance || CircleSlotManager::Instance->IsAllObjectDestroyed();
  }};
  // Comes before the payment and the panels, so the results open only once the ad is out of the
  // way.
  co_await ShowInterstitial();

  // Read once, so the text, the payment and the coin flight agree on the amount.
  const int reward = CoinManager::LevelReward();
  if (finishCurrencyText) finishCurrencyText->text = std::to_string(reward);
  progress.SetCurrency(progress.Currency() + static_cast<float>(reward));
  // Paid at once; the counter over the results counts it in as its coins land.
  if (CoinManager* coins = CoinManager::instance; coins && finishCoinImage && finishCounterCoin) {
    coins->FlyPaidGolds(*finishCoinImage, *finishCounterCoin, reward, kRewardCoins,
                        kRewardCoinsDelaySeconds);
  }

  SetActive(finishPanel.get(), true);
  SetActive(winPanel.get(), true);
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayWin();
  if (levelCompletedTMP) levelCompletedTMP->text = ResultTitle(progress);
  // The completed level's report; the next level starts counting afresh.
  if (GameDataManager* data = GameDataManager::instance) {
    if (Analytics* analytics = Analytics::Instance) {
      // Must run before the attempt number is zeroed, the data is reset and the level advances,
      // since it reads all three. The +1 turns the completed count into the number of the level
      // just played.
      analytics->MissionCompleted(progress.CurrentLevel() + 1, data->LevelAttemptNumber(),
                                  data->Records());
    }
    data->SetLevelAttemptNumber(0);
    data->ResetDatas();
  }

  // Everything above that names the level relies on the old count; move this up and the title and
  // report would be one level too high.
  progress.AdvanceLevel();
  // Counted after the advance: the streak reads the grown completed-level count.
  if (DynamicDifficultyController* difficulty = DynamicDifficultyController::instance) {
    difficulty->FinishLevel(true);
  }
  co_await engine::WaitForSeconds{kConfettiDelaySeconds};
  SetActive(finishConfetties.get(), true);
}

engine::Routine LevelOutcomeFlow::ShowFinishFailParameters(engine::Component& owner,
                                                           const SavedProgress& progress,
                                                           ScreenType screenType) {
  // The rest runs after the ad has closed, so until then the popup keeps its former title and
  // cause.
  co_await ShowInterstitial();
  if (GameDataManager* data = GameDataManager::instance) data->SetFailCount(data->FailCount() + 1);
  SetSortingOrder(owner, kResultSortingOrder);
  if (levelFailedTMP) levelFailedTMP->text = ResultTitle(progress);
  if (failCauseText) {
    const ScreenManager* screens = ScreenManager::instance;
    // Without a screen manager GAME is passed as the last offer, so a loss straight from gameplay
    // gets an empty cause.
    failCauseText->text =
        FailCause(screenType, screens ? screens->lastFailOffer : ScreenType::GAME);
  }
  // The failed level's report; the attempt counter stays for the next start.
  if (GameDataManager* data = GameDataManager::instance) {
    if (Analytics* analytics = Analytics::Instance) {
      // Sent before ResetDatas so that the records still belong to this attempt.
      analytics->MissionFailed(progress.CurrentLevel() + 1, data->LevelAttemptNumber(),
                               ToString(screenType), data->Records());
    }
    data->ResetDatas();
  }
}

void LevelOutcomeFlow::ShowBannerAdsAndOtherButtons(const SavedProgress& progress) {
  // Below the level limit nothing here happens: no banner ad, and the buttons keep their scale,
  // place and active state.
  if (!ResultButtonsSideBySide(progress.CurrentLevel())) return;
  if (MaxManager* ads = MaxManager::instance) ads->ShowBanner();
  engine::RectTransform* next = nullptr;
  for (engine::Button* button : {nextButton.get(), doubleCoinButton.get()}) {
    if (!button) continue;
    // Sets the scale outright instead of multiplying the current one, so a repeated call does not
    // shrink the buttons further.
    button->transform().SetLocalScale(engine::Vector3::One() * kSideBySideScale);
    button->gameObject()->SetActive(true);
  }
  if (nextButton) next = nextButton->GetComponent<engine::RectTransform>();
  // The double-coin button takes its height from the next button, so without that one neither is
  // moved.
  if (!next) return;
  const engine::Vector3 anchored = next->anchoredPosition3D;
  // Only x is replaced: a next button at (0, -400, 0) goes to (-150, -400, 0), and the double-coin
  // button to (150, -400, 0).
  next->anchoredPosition3D = {-kSideBySideX, anchored.y, anchored.z};
  if (engine::RectTransform* doubled =
          doubleCoinButton ? doubleCoinButton->GetComponent<engine::RectTransform>() : nullptr) {
    doubled->anchoredPosition3D = {kSideBySideX, anchored.y, anchored.z};
  }
}

// Starts the coin flight and, after a delay, the doubled figure.
void LevelOutcomeFlow::GiveDoubleCoin(engine::Component& owner) {
  // Switched off first, so the button cannot be pressed again for the same result.
  if (doubleCoinButton) doubleCoinButton->interactable = false;
  const int amount = CoinManager::LevelReward();
  CoinManager* coins = CoinManager::instance;
  if (coins && doubleCoinButton && finishCoinImage) {
    // Both ends go through WorldPointOf because interface elements report screen pixels, while the
    // flight is given world points.
    coins->AddGolds(WorldPointOf(doubleCoinButton->transform()), WorldPointOf(*finishCoinImage),
                    amount, 1, false, kDoubleCoinExtraCoins);
  }
  // Started even when there is no flight, so the figure still changes without a coin manager or
  // coin image.
  owner.StartCoroutine(DoubleCoinText(amount));
}

engine::Routine LevelOutcomeFlow::DoubleCoinText(int amount) {
  co_await engine::WaitForSeconds{kDoubleCoinTextDelaySeconds};
  // Writes the whole figure instead of adding to the text: a reward of 25 shows 50, however often
  // this runs. The amount was fixed when the routine started, so the wait cannot change it.
  if (finishCurrencyText) finishCurrencyText->text = std::to_string(amount * 2);
}

void LevelOutcomeFlow::HideResults() {
  SetActive(winPanel.get(), false);
  SetActive(failPanel.get(), false);
  SetActive(finishPanel.get(), false);
}

// Continues.

void LevelOutcomeFlow::SetFailRedlineCost(int cost) {
  SetText(redlineContinueCostText.get(), cost);
}

// These cost setters only change the label; AcceptContinue asks the coin manager for the price it
// charges.
void LevelOutcomeFlow::SetFailMoveCost(int cost) { SetText(moveContinueCostText.get(), cost); }

void LevelOutcomeFlow::SetFailRedLineMoveCost(int cost) {
  SetText(redLineMoveContinueCostText.get(), cost);
}

void LevelOutcomeFlow::IncreaseCurrentContinueCount() {
  _continuedFromReward = true;
  ++_currentContinueCount;
}

// Pays for a continue and applies it, in this order: check the price, take the coins, grow the
// counters, return to the game screen, then change the board. Nothing is charged when the panel's
// buttons are inactive or there is no coin manager.
void LevelOutcomeFlow::AcceptContinue(SavedProgress& progress, ScreenType offer) {
  CoinManager* coins = CoinManager::instance;
  if (!isActivePanelButtons || !coins) return;
  // Read once, before the counters grow, so the sum checked is the sum taken.
  const int price = PriceOf(*coins, offer);
  // Having exactly the price is enough: 100 coins at a price of 100 leaves 0. With fewer, the shop
  // opens and neither the coins nor the board change.
  if (progress.Currency() < static_cast<float>(price)) {
    ChangeScreen(ScreenType::SHOP);
    return;
  }
  progress.SetCurrency(progress.Currency() - static_cast<float>(price));
  const ContinueEffects effects = ContinueEffectsOf(offer);
  if (effects.countsRedlineContinue) coins->RedlineIncreaseContinueCount();
  if (effects.countsMoveContinue) coins->MoveIncreaseContinueCount();
  // The screen changes before the effects below, so they act with the game screen already asked
  // for.
  ChangeScreen(ScreenType::GAME);
  UIController* ui = UIController::instance;
  if (effects.addsMoves && ui) ui->AddMovesCount(coins->MovesToAdd);
  if (effects.stopsLineCheck && ui) ui->ToggleCheckingLine(false);
  if (effects.clearsTop) {
    if (CircleSlotManager* spawner = CircleSlotManager::Instance) spawner->ExplodeHalfOfCircles();
  }
  IncreaseCurrentContinueCount();
}

// The three fail-offer handlers differ only in the type they pass, which tells the ads manager
// what the reward is for. Unlike AcceptContinue they take no coins.
void LevelOutcomeFlow::OnClickedRewardedAdsFromRedlinePanel() {
  ShowRewardedAd(RewardedTypes::Redline);
}

void LevelOutcomeFlow::OnClickedRewardedAdsFromMovePanel() {
  ShowRewardedAd(RewardedTypes::MoveCount);
}

void LevelOutcomeFlow::OnClickedRewardedAdsFromRedLineAndMovePanel() {
  ShowRewardedAd(RewardedTypes::RedLineAndMoveCount);
}

// The coins are not doubled here; that is the work of GiveDoubleCoin.
void LevelOutcomeFlow::OnClickDoubleCoinButton() { ShowRewardedAd(RewardedTypes::DoubleCoin); }

// Turning down the offer leads to the result screen, but only while the panel's buttons are
// active.
void LevelOutcomeFlow::OnClickCloseButton() {
  if (isActivePanelButtons) ChangeScreen(ScreenType::FINISH);
}

// Result buttons.

void LevelOutcomeFlow::LoadGameSceneWithPopup() {
  // Both branches load the same scene; the popup is optional.
  if (_loadingPopup) {
    _loadingPopup->LoadScene(kGameSceneIndex);
  } else {
    engine::SceneManager::LoadScene(kGameSceneIndex);
  }
}

void LevelOutcomeFlow::ClickRestartButton() {
  // Set before the load, so the level starts at normal speed even if the game was paused or
  // slowed.
  engine::Time::SetTimeScale(1);
  // Marks the coming load as a restart, where OnClickStartLevelButton sets `fromStart`; either
  // flag must be set before the scene loads.
  if (GameDataManager* data = GameDataManager::instance) data->fromRestart = true;
  LoadGameSceneWithPopup();
}

void LevelOutcomeFlow::ClickNextButton() { NextLevel(); }

// Goes to the home screen without loading a level or touching the progress, because
// ShowFinishWinPanel has already advanced it; advancing here would skip a level.
void LevelOutcomeFlow::NextLevel() {
  if (MainMenuManager* menu = MainMenuManager::instance) menu->StartAnimationInLevelCompleted();
  ChangeScreen(ScreenType::HOME);
}

// Unlike NextLevel, this goes home without starting the menu's level-completed animation.
void LevelOutcomeFlow::ClickContinueButton() { ChangeScreen(ScreenType::HOME); }

void LevelOutcomeFlow::OnClickStartLevelButton() {
  if (GameDataManager* data = GameDataManager::instance) data->fromStart = true;
  LoadGameSceneWithPopup();
}

}  // namespace game
