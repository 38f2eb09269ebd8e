#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/vocabulary.h"
#include "game/ui/onboarding.h"
#include "game/ui/saved_progress.h"
#include "game/ui/screen_type.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class EventManager;
class LoadingPopup;

/// The gameplay canvas's controller, made of named parts. The player's progress (the coin
/// balance, the index of the next level to play and the count of levels completed) is its
/// `SavedProgress` part (saved_progress.h), whose properties front saved values; the drag
/// tutorial's swiping hand and the onboarding text panel are its `Onboarding` part
/// (onboarding.h), whose routines run on this controller. It also runs the level's outcome flow
/// (win panel, reward, continues, double coin, result buttons). One live instance, published
/// when it is created.
///
/// Authored settings read at creation (`isFixedLevel`, `fixedLevel`, `hasTutorial`) must be set
/// before the object becomes active; every authored reference may be missing, and a step on a
/// missing one is skipped.
///
/// In this header, in order: `instance`; the level-flow references; run-time state (panel
/// buttons, continues); continues and the outcome routines; the onboarding's operations; buttons;
/// lifecycle; private helpers. The parts' fields, named as the controller's own: saved_progress.h
/// (loop bounds, developer level, coins, level, levels completed) and onboarding.h (the tutorial
/// setting, the swipe tutorial, the onboarding panel and its state).
class CanvasController : public engine::Component, public SavedProgress, public Onboarding {
 public:
  /// The live controller, or nullptr when there is none.
  static inline CanvasController* instance = nullptr;

  // The level-flow interface (authored references; each step skips what is missing).
  engine::Text* chekingLastMove = nullptr;  ///< the last-move notice
  /// The in-game level label, "Level N", shown from the first frame when `hasLevelInfo`.
  bool hasLevelInfo = false;
  engine::Text* levelInfo = nullptr;
  engine::GameObject* finishPanel = nullptr;
  engine::GameObject* winPanel = nullptr;
  engine::GameObject* failPanel = nullptr;
  engine::Text* levelCompletedTMP = nullptr;
  engine::Text* levelFailedTMP = nullptr;
  /// What the level was lost to, on the level-failed popup ("Out of moves", ...).
  engine::Text* failCauseText = nullptr;
  /// Coins won, on the win panel.
  engine::Text* finishCurrencyText = nullptr;
  /// The win panel's coin icon, where the double-coin flight lands and the reward's coins leave.
  engine::Transform* finishCoinImage = nullptr;
  /// The coin of the counter shown over the results, where the reward's coins land.
  engine::Transform* finishCounterCoin = nullptr;
  engine::Button* doubleCoinButton = nullptr;
  engine::Button* nextButton = nullptr;
  /// Copied to the scene root when a level is won.
  engine::GameObject* confetti = nullptr;
  /// Shown on the win panel 0.5 s after the level advance.
  engine::GameObject* finishConfetties = nullptr;
  /// Reloads the game scene for restart and start; without it the scene loads directly.
  LoadingPopup* _loadingPopup = nullptr;
  /// The coin price on the three continue offers.
  engine::Text* redlineContinueCostText = nullptr;
  engine::Text* moveContinueCostText = nullptr;
  engine::Text* redLineMoveContinueCostText = nullptr;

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

  /// Pay-coins continues of the three offers (ignored while a popup is in transition): with
  /// too few coins the shop opens; else the coins are paid and play goes on with the top of the
  /// board cleared, with 5 more moves, or both.
  void AcceptContinueFromRedLinePanel();
  void AcceptContinueFromMovePanel();
  void AcceptContinueFromRedlineAndMovePanel();
  /// Declines an offer: the level is lost.
  void OnClickCloseButton();
  void OnClickSettingButton();
  /// Developer skip: the next level at once, counted as passed.
  void OnClickFakeNextButton();
  /// Developer step back to the level before.
  void BackLevel();

  /// Subscribed to the finish event when created (or on the first frame, when the hub comes
  /// later): a win starts the win routine, a loss is counted by the streak difficulty. The win
  /// routine records the FINISH screen, copies `confetti`, waits 0.2 s of game time, then until
  /// the game manager reports the level finished and the spawner the board cleared (each wait
  /// skipped without its manager); then it pays `CoinManager::LevelReward()` (its coins shown
  /// flying from `finishCoinImage` to `finishCounterCoin` once the panel has come in), shows the
  /// win panel, advances the level and, 0.5 s later, shows `finishConfetties`. With a game-data
  /// manager the win clears its fail counter at once, and its attempt counter and per-level
  /// counters once the win panel shows.
  void FinishLevel(bool isWin);
  /// Shows the level-failed result (the title of the level-failed popup and, in `failCauseText`,
  /// what the level was lost to); started by the screen switcher with the screen the switch came
  /// from, whose fail offer names the cause (from gameplay, with no continue left: the offer the
  /// switcher was asked for last). With a game-data manager it counts one more fail and then
  /// resets the per-level counters; the attempt counter stays.
  engine::Routine ShowFinishFailParameters(ScreenType screenType);
  /// The mission-started report of a generated level: one more attempt in the game-data
  /// manager, when there is one, and one log line naming the level.
  void SendMissionStartEvent();
  /// From shown level 5 on: the win panel's next and double-coin buttons side by side at 0.7
  /// scale (anchored x -150 and +150, at the next button's anchored y and z), both active.
  /// Below level 5 the authored layout stays. Called when the scene starts in gameplay.
  void ShowBannerAdsAndOtherButtons();
  /// The double-coin reward paid out: the button stops taking taps, `CoinManager::LevelReward()`
  /// coins worth 1 each fly from it to `finishCoinImage` (each landed coin adds 1 to the
  /// balance), and 2 s of game time later `finishCurrencyText` shows twice the reward. Needs a
  /// live `CoinManager` for the flight.
  void GiveDoubleCoin();

  // The onboarding's operations, run on this controller (onboarding.h).
  /// Hides the result panels, then `Onboarding::StartTutorial`. Also subscribed to the tutorial
  /// event.
  void StartTutorial(TutorialTypes type);
  void OpenOnboardingPanel(OnboardingType type, float waitTime) {
    Onboarding::OpenOnboardingPanel(*this, type, waitTime);
  }
  /// Called on the first drag, with `CloseOnboardingPanel`.
  void StopScaleHandIcon() { Onboarding::StopScaleHandIcon(*this); }
  void CloseOnboardingPanel() { Onboarding::CloseOnboardingPanel(*this); }
  void StopOnboardingPanel() { Onboarding::StopOnboardingPanel(*this); }
  void StopScaleAnimation() { Onboarding::StopScaleAnimation(*this); }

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

  /// Publishes `instance`, loads the saved level (after the developer reset of
  /// `isFixedLevel`), marks every tutorial done without `hasTutorial`, and subscribes to the
  /// level events of `EventManager::instance`.
  void Awake() override;
  /// Sets the level label and reloads the balance (a fresh install stores its initial coins).
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Offer { Redline, Move, RedlineAndMove };
  void AcceptContinue(Offer offer);
  engine::Routine ShowFinishWinPanel();
  engine::Routine DoubleCoinText(int amount);
  void SetSortingOrder(int order);
  void SetLevelInfo();
  void Subscribe();
  void LoadGameSceneWithPopup();

  engine::Event<TutorialTypes>::Id _tutorialId = 0;
  engine::Event<bool>::Id _finishId = 0;
  engine::Event<>::Id _nextId = 0, _restartId = 0;
  engine::Ref<EventManager> _hub;  ///< the hub subscribed to, for the unsubscription
};

}  // namespace game
