#include "game/effects/star_handler.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/theme.h"
#include "game/effects/flight_target.h"
#include "game/play/goal_image_handler.h"

namespace game {

namespace {

constexpr float kFlightSeconds = 0.5f;

}  // namespace

void StarHandler::SetParticleColor(const ThemePreset& preset) {
  // A start colour is one colour per system here: the gradient's start stands for it.
  if (engine::ParticleSystem* trail = star.get()) trail->main.startColor = preset.trail.start;
  if (engine::ParticleSystem* flakes = starFlakes.get()) {
    flakes->main.startColor = preset.trailFlakes.start;
  }
  if (engine::ParticleSystem* halo = glow.get()) {
    halo->colorOverLifetime.enabled = true;
    halo->colorOverLifetime.start = preset.glowGradient.start;
    halo->colorOverLifetime.end = preset.glowGradient.end;
  }
}

void StarHandler::MoveGoalUI(GoalImageHandler& goal) {
  _goalImageHandler = &goal;
  if (goal.IsLocked()) {
    gameObject()->SetActive(false);
    return;
  }
  MoveTo(goal.transform());
}

void StarHandler::MoveTo(engine::Transform& target) {
  StopAllCoroutines();
  engine::Tweens::Kill(&transform());
  StartCoroutine(Fly(target));
}

engine::Routine StarHandler::Fly(engine::Transform& target) {
  const engine::Tween move = engine::Tweens::Move(transform(), FlightTarget(target), kFlightSeconds)
                                 .SetEase(engine::Ease::OutQuad);
  // Polled rather than a WaitUntil: a condition capturing the tween by value crashes when the
  // routine's frame is freed (g++ 12).
  while (move.IsActive()) co_await engine::NextFrame{};
  co_await engine::WaitForSeconds{_point5SecondsDelay};
  gameObject()->SetActive(false);
}

}  // namespace game
