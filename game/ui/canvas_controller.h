#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/vocabulary.h"
#include "game/ui/screen_type.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class EventManager;

/// The gameplay canvas's controller and the keeper of the player's progress: the coin balance,
/// the index of the next level to play and the count of levels completed. Each property fronts a
/// saved value: reading it reads the store, writing it saves at once. One live instance,
/// published when it is created.
class CanvasController : public engine::Component {
 public:
  /// The onboarding messages; each name is also the saved key that records it as seen.
  enum class OnboardingType : int {
    TUTORIAL0 = 0,
    TUTORIAL1,
    TUTORIAL2,
    TUTORIAL3,
    TUTORIAL4,
    TUTORIAL5,
    TUTORIAL6,
    TUTORIAL7
  };

  /// The live controller, or nullptr when there is none.
  static inline CanvasController* instance = nullptr;

  /// Level looping bounds: indices 0 to `maxLevel` are played once in order, then the indices
  /// from `loopStartLevel` to `maxLevel` repeat.
  int maxLevel = 10;
  int loopStartLevel = 10;

  /// Raised by every write of `Currency`, after the new balance is saved; the coin counters and
  /// the booster buttons refresh from it. Subscribers read `Currency()`.
  engine::Event<> onCurrencyChanged;

  /// The saved coin balance ("Currency"), 0 when none is saved.
  float Currency() const;
  /// Saves `value` as the balance and raises `onCurrencyChanged`. The very first write, when no
  /// balance is saved yet, stores `CoinManager::InitialCoinAmount()` instead of `value`.
  void SetCurrency(float value);

  /// Index, in the level list ordered by play order, of the level the next level start plays
  /// ("level", 0 when absent).
  int Level() const;
  void SetLevel(int value);

  /// Number of levels completed ("currentLevel", 0 when absent); the level number shown to the
  /// player is this plus 1. It keeps growing while `Level` loops.
  int CurrentLevel() const;
  void SetCurrentLevel(int value);

  // The level-flow interface (authored references; each step skips what is missing).
  engine::Text* chekingLastMove = nullptr;  ///< the last-move notice
  engine::GameObject* finishPanel = nullptr;
  engine::GameObject* winPanel = nullptr;
  engine::Text* levelCompletedTMP = nullptr;
  engine::Text* levelFailedTMP = nullptr;
  engine::Text* finishCurrencyText = nullptr;
  /// The coin price on the three continue offers.
  engine::Text* redlineContinueCostText = nullptr;
  engine::Text* moveContinueCostText = nullptr;
  engine::Text* redLineMoveContinueCostText = nullptr;
  /// The drag tutorial's panel (its hand animation comes with the onboarding).
  engine::GameObject* tutorialPanel = nullptr;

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
  /// routine records the FINISH screen, waits 0.2 s of game time, then until the game manager
  /// reports the level finished and the spawner the board cleared (each wait skipped without
  /// its manager); then it pays `CoinManager::LevelReward()`, shows the win panel and advances
  /// the level.
  void FinishLevel(bool isWin);
  /// Shows the level-failed result (the title of the level-failed popup); started by the screen
  /// switcher with the screen the switch came from.
  engine::Routine ShowFinishFailParameters(ScreenType screenType);
  /// The mission-started report of a generated level: one log line naming the level.
  void SendMissionStartEvent();
  /// Shows `tutorialPanel` (hiding the result panels); `None` starts the level at once.
  void StartTutorial(TutorialTypes type);
  /// Shows `tutorialPanel` for `type` at once (`waitTime` is not waited yet).
  void OpenOnboardingPanel(OnboardingType type, float waitTime);
  /// Hides `tutorialPanel`; called on the first drag.
  void StopScaleHandIcon();
  /// Hides `tutorialPanel` and records the message as seen ("TUTORIAL0" ... "TUTORIAL6" = 1);
  /// closing TUTORIAL0 raises the level-start event. Called on the first drag.
  void CloseOnboardingPanel();
  /// Reloads the game scene (build index 1) for a new attempt, with game time running.
  void ClickRestartButton();
  /// Reloads the game scene (the home screen is not built yet).
  void ClickNextButton();

  /// Publishes `instance` and subscribes to the level events of `EventManager::instance`.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Offer { Redline, Move, RedlineAndMove };
  void AcceptContinue(Offer offer);
  engine::Routine ShowFinishWinPanel();
  /// Next level index (looping from `loopStartLevel` after `maxLevel`) and one more completed.
  void AdvanceLevel();
  void SetResultSortingOrder();
  void Subscribe();
  engine::Event<bool>::Id _finishId = 0;
  engine::Event<>::Id _nextId = 0, _restartId = 0;
  engine::Ref<EventManager> _hub;  ///< the hub subscribed to, for the unsubscription
  OnboardingType _currentOnboardingType = OnboardingType::TUTORIAL0;

  // In-memory copies of the saved values; the store stays the truth for reads.
  float _currency = 0;
  int _level = 0;
  int _currentLevel = 0;
};

}  // namespace game
