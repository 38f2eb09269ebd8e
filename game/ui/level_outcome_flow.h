#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/wire.h"
#include "game/ui/screen_type.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class LoadingPopup;
class SavedProgress;

/// The level's outcome on the gameplay canvas: the win panel and its reward, the level-failed
/// result, the continue offers (`ContinueEffectsOf`), the double coin and the result buttons.
/// Its routines run on `owner`, the component that holds it, whose canvas sorts over every
/// other while a result shows; the coins it pays and the levels it advances are `progress`.
///
/// In this header, in order: authored references; run-time state (panel buttons, continues);
/// continue costs and counts; result buttons; the owner's operations; private routines.
class LevelOutcomeFlow {
  /// The component holding this part: the wires below register with it when it is made (a
  /// copy's wires are registered by the engine as its component is copied).
  engine::Component* _wireOwner;

 public:
  // Authored references; each step skips what is missing.
  engine::Required<engine::GameObject> finishPanel{_wireOwner, "finishPanel"};
  engine::Required<engine::GameObject> winPanel{_wireOwner, "winPanel"};
  engine::Optional<engine::GameObject> failPanel{_wireOwner, "failPanel"};
  engine::Optional<engine::Text> levelCompletedTMP{_wireOwner, "levelCompletedTMP"};
  engine::Optional<engine::Text> levelFailedTMP{_wireOwner, "levelFailedTMP"};
  /// What the level was lost to, on the level-failed popup ("Out of moves", ...).
  engine::Optional<engine::Text> failCauseText{_wireOwner, "failCauseText"};
  /// Coins won, on the win panel.
  engine::Optional<engine::Text> finishCurrencyText{_wireOwner, "finishCurrencyText"};
  /// The win panel's coin icon, where the double-coin flight lands and the reward's coins leave.
  engine::Optional<engine::Transform> finishCoinImage{_wireOwner, "finishCoinImage"};
  /// The coin of the counter shown over the results, where the reward's coins land.
  engine::Optional<engine::Transform> finishCounterCoin{_wireOwner, "finishCounterCoin"};
  engine::Optional<engine::Button> doubleCoinButton{_wireOwner, "doubleCoinButton"};
  engine::Required<engine::Button> nextButton{_wireOwner, "nextButton"};
  /// Copied to the scene root when a level is won.
  engine::Optional<engine::GameObject> confetti{_wireOwner, "confetti"};
  /// Shown on the win panel 0.5 s after the level advance.
  engine::Optional<engine::GameObject> finishConfetties{_wireOwner, "finishConfetties"};
  /// Reloads the game scene for restart and start; without it the scene loads directly.
  engine::Optional<LoadingPopup> _loadingPopup{_wireOwner, "_loadingPopup"};
  /// The coin price on the three continue offers.
  engine::Optional<engine::Text> redlineContinueCostText{_wireOwner, "redlineContinueCostText"};
  engine::Optional<engine::Text> moveContinueCostText{_wireOwner, "moveContinueCostText"};
  engine::Optional<engine::Text> redLineMoveContinueCostText{_wireOwner,
                                                             "redLineMoveContinueCostText"};

  /// True while a popup opened by the screen switcher is fully open; offer buttons ignore taps
  /// while it is false.
  bool isActivePanelButtons = false;
  int _currentContinueCount = 0;
  int _maximumContinueCount = 2;
  bool _continuedFromReward = false;
  bool ContinuedFromReward() const { return _continuedFromReward; }
  int MaximumContinueCount() const { return _maximumContinueCount; }
  int CurrentContinueCount() const { return _currentContinueCount; }

  void SetFailRedlineCost(int cost);
  void SetFailMoveCost(int cost);
  void SetFailRedLineMoveCost(int cost);
  /// A continue was taken: goal colours are favoured from now on, and it counts to the limit.
  void IncreaseCurrentContinueCount();
  /// The watch-a-video continues of the three fail offers: a rewarded ad of type `Redline`,
  /// `MoveCount` or `RedLineAndMoveCount`, whose reward continues the level. They take taps
  /// during a popup transition too.
  void OnClickedRewardedAdsFromRedlinePanel();
  void OnClickedRewardedAdsFromMovePanel();
  void OnClickedRewardedAdsFromRedLineAndMovePanel();
  /// Declines an offer: the level is lost.
  void OnClickCloseButton();
  /// The win panel's double-coin button: a `DoubleCoin` rewarded ad, whose reward is
  /// `GiveDoubleCoin`.
  void OnClickDoubleCoinButton();

  /// Reloads the game scene (build index 1) through `_loadingPopup` for a new attempt, with
  /// game time running; the game-data manager's `fromRestart` keeps the reloaded scene in
  /// gameplay.
  void ClickRestartButton();
  /// The win panel's next button: `NextLevel`.
  void ClickNextButton();
  /// Starts the main menu's level-completed animation, then goes back to the main menu
  /// (`ChangeScreen(HOME)`).
  void NextLevel();
  /// Back to the main menu (`ChangeScreen(HOME)`).
  void ClickContinueButton();
  /// The main menu's start button: reloads the game scene (build index 1) through
  /// `_loadingPopup`; the game-data manager's `fromStart` keeps the reloaded scene in gameplay.
  void OnClickStartLevelButton();

 protected:
  /// A part of `owner`, the component that holds it.
  explicit LevelOutcomeFlow(engine::Component& owner) : _wireOwner(&owner) {}

  /// Every finished level counts for the interstitials' pacing (`MaxManager`). A win starts the
  /// win routine, a loss is counted by the streak difficulty. The win routine records the FINISH
  /// screen, copies `confetti`, waits 0.2 s of game time, then until the game manager reports
  /// the level finished and the spawner the board cleared (each wait skipped without its
  /// manager), then for the interstitial the ads manager may show; then it pays
  /// `CoinManager::LevelReward()` (its coins shown flying from `finishCoinImage` to
  /// `finishCounterCoin` once the panel has come in), shows the win panel, advances the level and,
  /// 0.5 s later, shows `finishConfetties`. With a game-data manager the win clears its fail
  /// counter at once; once the win panel shows, the completed level is reported (`Analytics`)
  /// and its attempt counter and per-level counters are cleared.
  void FinishLevel(engine::Component& owner, SavedProgress& progress, bool isWin);
  /// After the interstitial the ads manager may show, shows the level-failed result (the title of
  /// the level-failed popup and, in `failCauseText`, `FailCause`) for a switch from `screenType`.
  /// With a game-data manager it counts one more fail, reports the failed level (`Analytics`,
  /// the fail reason being `screenType`'s name) and then resets the per-level counters; the
  /// attempt counter stays.
  engine::Routine ShowFinishFailParameters(engine::Component& owner, const SavedProgress& progress,
                                           ScreenType screenType);
  /// With `ResultButtonsSideBySide`: the banner (when there is an ads manager), and the win
  /// panel's next and double-coin buttons side by side at 0.7 scale (anchored x -150 and +150,
  /// at the next button's anchored y and z), both active. Otherwise the authored layout stays.
  void ShowBannerAdsAndOtherButtons(const SavedProgress& progress);
  /// The double-coin reward paid out: the button stops taking taps, `CoinManager::LevelReward()`
  /// coins worth 1 each fly from it to `finishCoinImage` (each landed coin adds 1 to the
  /// balance), and 2 s of game time later `finishCurrencyText` shows twice the reward. Needs a
  /// live `CoinManager` for the flight.
  void GiveDoubleCoin(engine::Component& owner);
  /// The pay-coins continue of fail offer `offer` (ignored while a popup is in transition): with
  /// too few coins the shop opens; else the price is paid and play goes on with the offer's
  /// `ContinueEffectsOf`.
  void AcceptContinue(SavedProgress& progress, ScreenType offer);
  /// Hides the finish, win and fail panels.
  void HideResults();

 private:
  engine::Routine ShowFinishWinPanel(engine::Component& owner, SavedProgress& progress);
  engine::Routine DoubleCoinText(int amount);
  void LoadGameSceneWithPopup();
};

}  // namespace game
