/*
 * Runs two pieces of the gameplay tutorial as coroutines on the owner: a hand that swipes to and
 * fro, and a text panel that opens, waits and closes. An open routine ends in a close by its own
 * timer, or the owner asks for the close. The two share `currentOnboardingType`, which the open
 * sets and the close reads to undo the right message, and `isClosedOnboardingPanel`, which marks a
 * close in progress. Scaling for both goes through `RunScale`, which keeps one scale routine at a
 * time.
 */
#include "game/ui/onboarding.h"

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/ui/canvas_steps.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr const char* kTutorialKey = "Tutorial";
// Written with the tutorial flags when tutorials are off; the game reads neither.
constexpr const char* kRedlineKey = "Redline";
constexpr const char* kCollisionCountKey = "CollisionCount";
constexpr int kTutorialsDoneCollisionCount = 10;
/// Where every swipe of the hand starts, local x.
constexpr float kHandStartX = -184;
/// The panel scales through its curve in a quarter of a second.
constexpr float kScaleSpeed = 4;
constexpr float kOnboardingTapDelaySeconds = 0.2f;
constexpr float kOnboardingShowSeconds = 2.8f;
/// The sorting order of the canvas while a message raises it, and otherwise.
constexpr int kRaisedSortingOrder = 1;
constexpr int kSortingOrder = 0;

void StartLevel() {
  if (EventManager* hub = EventManager::instance) hub->StartLevel();
}

}  // namespace

void Onboarding::StartTutorial(engine::Component& owner, TutorialTypes type) {
  SetActive(tutorialPanel.get(), true);
  switch (type) {
    case TutorialTypes::None:
      SetActive(horizontalTutorialPanel.get(), false);
      StartLevel();
      break;
    case TutorialTypes::Horizontal:
      SetActive(horizontalTutorialPanel.get(), true);
      StopHandRoutine(owner);  // one hand at a time
      horizontalMoveHandIcon = owner.StartCoroutine(HorizontalMoveHandIcon());
      break;
    default:
      engine::Log::Warning("There is not a such tutorial type");
      break;
  }
}

engine::Routine Onboarding::HorizontalMoveHandIcon() {
  // `movable` is checked only between round trips, so clearing it lets the current swipe out and
  // back finish.
  while (movable && handIcon) {
    float x = kHandStartX;
    for (const float target : {maxPosX, minPosX}) {
      while (handIcon && handIcon->transform().localPosition().x != target) {
        const float step = engine::Time::DeltaTime() * swipeAnimSpeed;
        // The last step snaps to the target, because the loop ends on exact equality. With a frame
        // of 0.02 s and a speed of 400 the step is 8: from -184, 60 steps reach 296, and the next
        // finds 4 left and lands on 300.
        x = std::abs(target - x) <= step ? target : x + (target > x ? step : -step);
        engine::Transform& hand = handIcon->transform();
        const engine::Vector3 local = hand.localPosition();
        hand.SetLocalPosition({x, local.y, local.z});
        co_await engine::NextFrame{};
      }
    }
    co_await engine::NextFrame{};
  }
}

void Onboarding::StopHandRoutine(engine::Component& owner) {
  if (horizontalMoveHandIcon) owner.StopCoroutine(horizontalMoveHandIcon);
  horizontalMoveHandIcon = {};
}

// Despite its name this leaves the panel's scale routine alone; it ends the swipe and hides its
// overlay and hand.
void Onboarding::StopScaleHandIcon(engine::Component& owner) {
  StopHandRoutine(owner);
  SetActive(tutorialPanel.get(), false);
  if (handIcon) handIcon->gameObject()->SetActive(false);
}

void Onboarding::OpenOnboardingPanel(engine::Component& owner, OnboardingType type,
                                     float waitTime) {
  openOnboardingPanel = owner.StartCoroutine(OpenOnboardingPanelCo(owner, type, waitTime));
}

engine::Routine Onboarding::OpenOnboardingPanelCo(engine::Component& owner, OnboardingType type,
                                                  float waitTime) {
  const OnboardingMessage message = MessageOf(type);
  if (message.text && onboardingText) onboardingText->text = message.text;
  if (onboardingPanel) onboardingPanel->gameObject()->SetActive(true);
  co_await engine::WaitForSeconds{waitTime};

  SetActive(Highlight(message.highlight), true);
  if (message.raisesCanvas) SetSortingOrder(owner, kRaisedSortingOrder);
  // The close routine takes its seen key, highlight and sorting order from this.
  currentOnboardingType = type;
  // Waiting on the scale routine holds back the tap delay and the timed close until the scaling
  // has ended.
  co_await RunScale(owner, scaleUpCurve);
  if (message.dragTutorial) co_return;  // stays until the first drag

  co_await engine::WaitForSeconds{kOnboardingTapDelaySeconds};
  // The message's backdrops let taps through to what they highlight.
  for (int i = message.firstBackdrop; i < message.firstBackdrop + message.backdropCount; ++i) {
    // For TUTORIAL2, first 3 and count 3 visit indices 3, 4 and 5; a count of 0 visits none. First
    // plus count must stay within the array's 8 entries.
    if (engine::Image* image = onboardingBGImages[i]) image->raycastTarget = true;
  }
  co_await engine::WaitForSeconds{kOnboardingShowSeconds};
  // Set before the close starts, so that `StopOnboardingPanel` does not begin a second one while
  // it runs.
  isClosedOnboardingPanel = true;
  owner.StartCoroutine(CloseOnboardingPanelCo(owner));
}

void Onboarding::CloseOnboardingPanel(engine::Component& owner) {
  isClosedOnboardingPanel = true;
  owner.StartCoroutine(CloseOnboardingPanelCo(owner));
}

void Onboarding::StopOnboardingPanel(engine::Component& owner) {
  if (isClosedOnboardingPanel) return;
  // Without this the open routine would carry on and start its own close later.
  if (openOnboardingPanel) owner.StopCoroutine(openOnboardingPanel);
  openOnboardingPanel = {};
  isClosedOnboardingPanel = true;
  owner.StartCoroutine(CloseOnboardingPanelCo(owner));
}

engine::Routine Onboarding::CloseOnboardingPanelCo(engine::Component& owner) {
  // The panel is hidden only after it has shrunk; `RunScale` also cancels a scale-up still
  // running.
  co_await RunScale(owner, scaleDownCurve);
  if (onboardingPanel) onboardingPanel->gameObject()->SetActive(false);
  if (const auto key = SeenKey(currentOnboardingType)) engine::PlayerPrefs::SetInt(*key, 1);
  const OnboardingMessage message = MessageOf(currentOnboardingType);
  if (message.dragTutorial) {
    StopHandRoutine(owner);
    SetActive(horizontalTutorialPanel.get(), false);
    // The drag tutorial's close starts the level proper.
    StartLevel();
  }
  if (message.raisesCanvas) SetSortingOrder(owner, kSortingOrder);
  SetActive(Highlight(message.highlight), false);
  isClosedOnboardingPanel = false;
}

void Onboarding::StopScaleAnimation(engine::Component& owner) {
  if (scaleEnumarator) owner.StopCoroutine(scaleEnumarator);
  scaleEnumarator = {};
}

engine::RoutineHandle Onboarding::RunScale(engine::Component& owner,
                                           const engine::AnimationCurve& curve) {
  StopScaleAnimation(owner);
  scaleEnumarator = owner.StartCoroutine(ScaleOnboardingPanel(onboardingPanel.get(), curve, 0));
  return scaleEnumarator;
}

// The curve is taken by value so that the coroutine owns its copy across suspensions.
engine::Routine Onboarding::ScaleOnboardingPanel(engine::Transform* panel,
                                                 engine::AnimationCurve curve, float wait) {
  co_await engine::WaitForSeconds{wait};  // a wait of 0 still lets one frame pass
  float t = 0;
  do {
    // Clamping makes the last pass evaluate the curve at exactly 1. With a smoothed frame of 0.02
    // s each pass adds 0.08, so `t` is 0.96 after 12 passes and 1 on the 13th.
    t = std::clamp(t + kScaleSpeed * engine::Time::SmoothDeltaTime(), 0.0f, 1.0f);
    if (panel) panel->SetLocalScale(engine::Vector3::One() * curve.Evaluate(t));
    co_await engine::NextFrame{};
  } while (t < 1);
}

engine::GameObject* Onboarding::Highlight(int highlight) const {
  const std::array<engine::GameObject*, 3> highlights = {tutorial_1, tutorial_2, tutorial_3};
  // Highlight numbers start at 1, so 2 picks index 1, `tutorial_2`; 0 and other values outside 1
  // to 3 give null.
  return highlight >= 1 && highlight <= 3 ? highlights[highlight - 1] : nullptr;
}

void Onboarding::MarkEveryTutorialDone() {
  engine::PlayerPrefs::SetInt(kTutorialKey, 1);
  // The loop reaches TUTORIAL7 too, but `SeenKey` returns nothing for it, so only the keys of 0 to
  // 6 are written.
  for (int i = 0; i <= static_cast<int>(OnboardingType::TUTORIAL7); ++i) {
    if (const auto key = SeenKey(static_cast<OnboardingType>(i))) {
      engine::PlayerPrefs::SetInt(*key, 1);
    }
  }
  engine::PlayerPrefs::SetInt(kRedlineKey, 1);
  engine::PlayerPrefs::SetInt(kCollisionCountKey, kTutorialsDoneCollisionCount);
}

}  // namespace game
