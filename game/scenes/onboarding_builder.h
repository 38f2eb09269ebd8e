#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class CanvasController;
class LevelHintController;

namespace scene {

/// The onboarding of the gameplay canvas, built into `hud` over everything already in it and
/// wired into `canvas`'s onboarding fields, all hidden until they are called for:
/// - the drag tutorial (`tutorialPanel`): the swipe overlay (`horizontalTutorialPanel`) with a
///   track over the middle of the container and the hand (`handIcon`), whose fingertip rides the
///   track evenly about the middle between the hand's turning points;
/// - the onboarding text panel (`onboardingPanel`, `onboardingText`) above it, popping in along
///   `scaleUpCurve` with a little overshoot and out along `scaleDownCurve`;
/// - the highlights of messages 1 to 3 (`tutorial_1` ... `tutorial_3`): backdrops dimming all
///   but the goal bar, the column a new piece falls down, and the red line
///   (`onboardingBGImages`); `goalBarPlace` is where the goal bar settles in the HUD;
/// - the level-hint banner in the panel's place, with its controller, which is returned (its
///   pictures are the game scene's to give).
/// Nothing here takes taps, so a drag may start anywhere over it.
LevelHintController* BuildOnboarding(engine::GameObject* hud, CanvasController& canvas,
                                     const engine::RectTransform& goalBarPlace);

}  // namespace scene
}  // namespace game
