/*
 * Flies a picture to a goal icon and settles the flight's bookkeeping. The caller has already
 * counted the flight in `MovingToUICount`, and both ways out of a flight lower it by one: at once
 * for a locked icon, otherwise in the tween's completion callback.
 */
#include "game/effects/sprite_particle_handler.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/effects/flight_target.h"
#include "game/play/goal_image_handler.h"
#include "game/play/ui_controller.h"
#include "game/ui/sound_manager.h"

namespace game {

namespace {

constexpr float kFlightSeconds = 0.5f;

}  // namespace

void SpriteParticleHandler::Awake() {
  if (!_spriteRenderer) _spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
}

void SpriteParticleHandler::MoveGoalUI(GoalImageHandler& goal) {
  _goalImageHandler = &goal;
  if (goal.IsLocked()) {
    if (UIController::instance) --UIController::instance->MovingToUICount;
    gameObject()->SetActive(false);
    return;
  }
  const engine::Vector3 target = FlightTarget(goal.transform());
  engine::Transform& t = transform();
  engine::Vector3 start = t.position();
  // Taking the target's z first keeps the flight in one plane: from z 0 to an icon at z 5, the
  // picture jumps to z 5 and then moves only in x and y.
  start.z = target.z;
  t.SetPosition(start);
  // The object is reused, so a move left from an earlier flight must not keep driving the same
  // transform.
  engine::Tweens::Kill(&t);
  engine::Tweens::Move(t, target, kFlightSeconds)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([this, icon = engine::Ref<GoalImageHandler>(&goal)] {
        gameObject()->SetActive(false);
        if (SoundManager* sounds = SoundManager::instance) sounds->PlayGoalArrive();
        // The icon is looked up again on landing and may be null by then; the count below drops
        // either way, so the flight still ends.
        if (GoalImageHandler* landed = icon.get()) landed->UpdateHandlerCount();
        if (UIController::instance) --UIController::instance->MovingToUICount;
      });
}

}  // namespace game
