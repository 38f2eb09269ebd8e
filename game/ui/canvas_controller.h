#pragma once

#include "engine/core/event.h"
#include "engine/platform/url_opener.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"
#include "game/core/vocabulary.h"
#include "game/ui/level_outcome_flow.h"
#include "game/ui/onboarding.h"
#include "game/ui/saved_progress.h"
#include "game/ui/screen_type.h"

#include <optional>
#include <string>

namespace engine {
class Text;
}  // namespace engine

namespace game {

class EventManager;

/// The gameplay canvas's controller: a façade over three named parts. The parts are its public
/// bases, so that their fields and operations keep the controller's names; an operation that
/// runs a routine or needs the progress is the controller's own, handing the part this
/// controller.
/// - `SavedProgress` (saved_progress.h): the player's progress, the coin balance, the index of
///   the next level to play and the count of levels completed; its properties front saved
///   values.
/// - `LevelOutcomeFlow` (level_outcome_flow.h): the level's outcome, the win panel, reward,
///   continues, double coin and result buttons.
/// - `Onboarding` (onboarding.h): the drag tutorial's swiping hand and the onboarding text panel,
///   each message recorded as seen.
/// The parts' rules are plain types: level_progress.h, coin_balance.h, level_outcome.h and
/// onboarding_messages.h. The controller runs the parts' routines, hands the outcome flow the
/// progress it pays and advances, and subscribes to the level events. One live instance,
/// published when it is created.
///
/// Authored settings read at creation (`isFixedLevel`, `fixedLevel`, `hasTutorial`) must be set
/// before the object becomes active; every authored reference may be missing, and a step on a
/// missing one is skipped.
///
/// In this header, in order: `instance`; the controller's own references (last-move notice,
/// level label); the outcome operations it runs; the onboarding operations it runs; the
/// level-start report; the settings and developer buttons; lifecycle; private helpers and
/// subscriptions. The parts' fields and plain operations are in their headers: saved_progress.h
/// (loop bounds, developer level, coins, level, levels completed), level_outcome_flow.h (the
/// result references, panel buttons and continues, continue costs, result buttons) and
/// onboarding.h (the tutorial setting, the swipe tutorial, the onboarding panel and its state).
class CanvasController : public engine::Component,
                         public SavedProgress,
                         public LevelOutcomeFlow,
                         public Onboarding {
 public:
  /// The live controller, or nullptr when there is none.
  static inline CanvasController* instance = nullptr;

  CanvasController()
      : SavedProgress(AsComponent(*this)),
        LevelOutcomeFlow(AsComponent(*this)),
        Onboarding(AsComponent(*this)) {}

  engine::Optional<engine::Text> chekingLastMove{this, "chekingLastMove"};  ///< last-move notice
  /// The in-game level label, "Level N", shown from the first frame when `hasLevelInfo`.
  bool hasLevelInfo = false;
  engine::Optional<engine::Text> levelInfo{this, "levelInfo"};

  // The outcome flow's operations, run on this controller over its progress.
  /// Subscribed to the finish event when created (or on the first frame, when the hub comes
  /// later); see `LevelOutcomeFlow::FinishLevel`.
  void FinishLevel(bool isWin) { LevelOutcomeFlow::FinishLevel(*this, *this, isWin); }
  /// Started by the screen switcher with the screen the switch came from.
  engine::Routine ShowFinishFailParameters(ScreenType screenType) {
    return LevelOutcomeFlow::ShowFinishFailParameters(*this, *this, screenType);
  }
  /// Called when the scene starts in gameplay.
  void ShowBannerAdsAndOtherButtons() { LevelOutcomeFlow::ShowBannerAdsAndOtherButtons(*this); }
  void GiveDoubleCoin() { LevelOutcomeFlow::GiveDoubleCoin(*this); }
  /// The pay-coins continues of the three fail offers (`LevelOutcomeFlow::AcceptContinue`).
  void AcceptContinueFromRedLinePanel() { AcceptContinue(*this, ScreenType::FAIL_REDLINE); }
  void AcceptContinueFromMovePanel() { AcceptContinue(*this, ScreenType::FAIL_MOVE); }
  void AcceptContinueFromRedlineAndMovePanel() {
    AcceptContinue(*this, ScreenType::FAIL_REDLINE_MOVE);
  }

  // The onboarding's operations, run on this controller.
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

  /// The mission-started report of a generated level: one more attempt in the game-data
  /// manager and the report of the start, both skipped when there is no game-data manager.
  void SendMissionStartEvent();

  void OnClickSettingButton();
  /// The publisher's privacy-policy page (a setting), which `OnClickPrivacyPolicy` opens.
  std::string privacyPolicyUrl;
  /// Opens it in the system browser; without one (headless runs) its address is logged instead.
  std::optional<engine::UrlOpener> urlOpener;
  /// The settings' privacy-policy link: opens `privacyPolicyUrl` (one warning line when none is
  /// configured).
  void OnClickPrivacyPolicy();
  /// Developer skip: the next level at once, counted as passed.
  void OnClickFakeNextButton();
  /// Developer step back to the level before.
  void BackLevel();

  /// Publishes `instance`, loads the saved level (after the developer reset of
  /// `isFixedLevel`), marks every tutorial done without `hasTutorial`, and subscribes to the
  /// level events of `EventManager::instance`.
  void Awake() override;
  /// Brings the saved level within the loop bounds, sets the level label and reloads the balance
  /// (a fresh install stores its initial coins).
  void Start() override;
  void OnDestroy() override;

 private:
  // Static: the constructor hands its parts their owner before they are built, when calling a
  // member function of the controller is not yet allowed.
  static engine::Component& AsComponent(CanvasController& self) { return self; }
  void SetLevelInfo();
  void Subscribe();

  engine::Subscription _tutorial, _finish, _next, _restart;
};

}  // namespace game
