#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/wire.h"
#include "engine/tween/animation_curve.h"
#include "game/core/vocabulary.h"
#include "game/ui/onboarding_messages.h"

#include <array>

namespace engine {
class Component;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

/// The onboarding of the gameplay canvas: the drag tutorial's swiping hand and the onboarding
/// text panel with its messages (`MessageOf`), each recorded as seen when it closes. Its
/// routines run on `owner`, the component that holds it, handed to each operation; the sorting
/// order a message raises is that owner's canvas's.
///
/// In this header, in order: the tutorial setting; the swipe tutorial's references and motion;
/// the onboarding panel's references, curves and state; the owner's operations; private
/// routines.
class Onboarding {
  /// The component holding this part: the wires below register with it when it is made (a
  /// copy's wires are registered by the engine as its component is copied).
  engine::Component* _wireOwner;

 public:
  using OnboardingType = game::OnboardingType;

  /// When false, every tutorial counts as done from creation on.
  bool hasTutorial = true;

  // Authored references; each step skips what is missing.
  /// Container of the tutorial overlays.
  engine::Optional<engine::GameObject> tutorialPanel{_wireOwner, "tutorialPanel"};
  /// Overlay of the horizontal swipe tutorial.
  engine::Optional<engine::GameObject> horizontalTutorialPanel{_wireOwner,
                                                               "horizontalTutorialPanel"};
  /// The swiping hand; it moves between `minPosX` and `maxPosX` (local x) at `swipeAnimSpeed`
  /// local units per second of game time while `movable`.
  engine::Required<engine::RectTransform> handIcon{_wireOwner, "handIcon"};
  bool movable = true;
  float maxPosX = 300;
  float minPosX = -184;
  float swipeAnimSpeed = 400;
  /// The running hand routine (empty when none).
  engine::RoutineHandle horizontalMoveHandIcon;
  /// The onboarding text panel and its text.
  engine::Required<engine::Transform> onboardingPanel{_wireOwner, "onboardingPanel"};
  engine::Required<engine::Text> onboardingText{_wireOwner, "onboardingText"};
  /// The panel's scale over normalised time 0..1 when it opens and when it closes.
  engine::AnimationCurve scaleUpCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve scaleDownCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
  /// The running scale routine (empty when none).
  engine::RoutineHandle scaleEnumarator;
  /// The message showing now.
  OnboardingType currentOnboardingType = OnboardingType::TUTORIAL0;
  /// Highlight objects of messages 1 to 3.
  engine::GameObject* tutorial_1 = nullptr;
  engine::GameObject* tutorial_2 = nullptr;
  engine::GameObject* tutorial_3 = nullptr;
  /// Backdrops that start taking taps while a message shows: [0..2] message 1, [3..5] message 2,
  /// [6..7] message 3.
  std::array<engine::Image*, 8> onboardingBGImages{};
  /// True from the moment a close of the onboarding panel starts until it has finished.
  bool isClosedOnboardingPanel = false;
  /// The running open routine (empty when none).
  engine::RoutineHandle openOnboardingPanel;

 protected:
  /// A part of `owner`, the component that holds it.
  explicit Onboarding(engine::Component& owner) : _wireOwner(&owner) {}

  /// Shows `tutorialPanel`. `None` hides the swipe overlay and starts the level at once;
  /// `Horizontal` shows the swipe overlay and starts the hand routine.
  void StartTutorial(engine::Component& owner, TutorialTypes type);
  /// Starts the open routine of message `type`: its text and the panel show at once; after
  /// `waitTime` seconds of game time its highlight shows and the panel scales up (about
  /// 0.25 s). TUTORIAL0 then stays until `CloseOnboardingPanel`; the others let their backdrops
  /// take taps after 0.2 s and close by themselves 2.8 s later.
  void OpenOnboardingPanel(engine::Component& owner, OnboardingType type, float waitTime);
  /// Stops the hand routine; hides `tutorialPanel` and the hand.
  void StopScaleHandIcon(engine::Component& owner);
  /// Scales the panel down, hides it and records the message as seen (`SeenKey`); closing
  /// TUTORIAL0 also hides the swipe overlay and raises the level-start event.
  void CloseOnboardingPanel(engine::Component& owner);
  /// Closes the panel early, unless a close is already running.
  void StopOnboardingPanel(engine::Component& owner);
  /// Stops the running scale routine.
  void StopScaleAnimation(engine::Component& owner);
  /// Saves every tutorial as done; the creation step when `hasTutorial` is false.
  void MarkEveryTutorialDone();

 private:
  engine::Routine HorizontalMoveHandIcon();
  void StopHandRoutine(engine::Component& owner);
  engine::Routine OpenOnboardingPanelCo(engine::Component& owner, OnboardingType type,
                                        float waitTime);
  engine::Routine CloseOnboardingPanelCo(engine::Component& owner);
  /// Scales `panel` along `curve` over about 0.25 s of game time after `wait` seconds.
  static engine::Routine ScaleOnboardingPanel(engine::Transform* panel,
                                              engine::AnimationCurve curve, float wait);
  /// Stops any scale routine and runs a new one along `curve`; returns its handle.
  engine::RoutineHandle RunScale(engine::Component& owner, const engine::AnimationCurve& curve);
  /// The highlight object of a message (`OnboardingMessage::highlight`), null for none.
  engine::GameObject* Highlight(int highlight) const;
};

}  // namespace game
