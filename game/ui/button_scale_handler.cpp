/*
 * Starts an endless back-and-forth scale tween on enabling and ends it on disabling.
 */
#include "game/ui/button_scale_handler.h"

#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"

namespace game {
namespace {

constexpr float kHalfBreathSeconds = 1;

}  // namespace

void ButtonScaleHandler::OnEnable() {
  transform().SetLocalScale(InitialScale);
  engine::Tweens::Scale(transform(), EndScale, kHalfBreathSeconds)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetUpdate(engine::Time::TimeScale() == 0);
}

void ButtonScaleHandler::OnDisable() {
  // The tween goes first, so that it cannot write over the scale restored below.
  engine::Tweens::Kill(&transform());
  transform().SetLocalScale(InitialScale);
}

}  // namespace game
