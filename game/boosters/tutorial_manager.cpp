/*
 * Points a hand at places on the board, either pulsing over one point or travelling towards a
 * fixed one. Both animations are endless tweens, so they run until a stop method or a new pulse
 * kills them. World points pass through the main camera first, because the hand is placed in
 * screen coordinates.
 */
#include "game/boosters/tutorial_manager.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/store/player_prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace game {

namespace {

constexpr float kPulseDepth = 0.05f;
constexpr engine::Vector3 kHandTravelTo{0.9f, 4, -3.55f};
constexpr float kHandTravelSeconds = 1;

}  // namespace

void TutorialManager::StartScaleAnimation(engine::Vector3 position, float startScale,
                                          float duration) {
  engine::Transform* h = hand.get();
  if (!h) return;
  // An endless loop still running would keep writing the scale or position set below.
  engine::Tweens::Kill(h);
  h->SetLocalScale({startScale, startScale, startScale});
  h->SetPosition(ScreenPointOf(position));
  h->gameObject()->SetActive(true);
  // From a start scale of 1 the hand swings between 1 and 0.95, with Yoyo reversing the direction
  // on each loop.
  engine::Tweens::Scale(*h, startScale - kPulseDepth, duration)
      .SetEase(engine::Ease::OutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialManager::StopScaleAnimation() {
  engine::Transform* h = hand.get();
  if (!h || !h->gameObject()->activeSelf()) return;
  engine::Tweens::Kill(h);
  h->gameObject()->SetActive(false);
}

void TutorialManager::StartHandAnimation() {
  engine::Transform* h = hand.get();
  if (!h) return;
  h->gameObject()->SetActive(true);
  // The travel starts wherever the hand stands now, and Restart brings it back there on each loop.
  engine::Tweens::Move(*h, ScreenPointOf(kHandTravelTo), kHandTravelSeconds)
      .SetEase(engine::Ease::OutQuad)
      .SetLoops(-1, engine::LoopType::Restart);
}

void TutorialManager::StopHandAnimation() {
  engine::Transform* h = hand.get();
  if (!h) return;
  engine::Tweens::Kill(h);
  h->gameObject()->SetActive(false);
}

engine::Vector3 TutorialManager::ScreenPointOf(engine::Vector3 world) {
  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera the world point is used unchanged, z included.
  if (!camera) return world;
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y, 0};
}

void TutorialManager::Awake() {
  if (!hasTutorial) engine::PlayerPrefs::SetInt("TUTORIAL1", 1);
  instance = this;
}

void TutorialManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
