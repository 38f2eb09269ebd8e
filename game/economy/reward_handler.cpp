/*
 * Runs the scale motions of one reward popup and deactivates it at the end, which makes it idle
 * for RewardController's pool. Growing leads into shrinking through the tween's completion
 * callback, while _goesAway lets Update finish the exit if that chain is broken.
 */
#include "game/economy/reward_handler.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {
namespace {

constexpr float kScaleSeconds = 0.3f;
constexpr float kHoldSeconds = 1.0f;

/// Scales `popup` to `to` after `delay`, on real time while the game's time stands still.
engine::Tween ScaleTo(engine::Transform& popup, engine::Vector3 to, float delay) {
  return engine::Tweens::Scale(popup, to, kScaleSeconds)
      .SetEase(engine::Ease::InOutQuad)
      .SetDelay(delay)
      .SetUpdate(engine::Time::TimeScale() == 0);
}

}  // namespace

void RewardHandler::SetFeatures(const std::string& amount,
                                std::shared_ptr<engine::Sprite> targetSprite) {
  if (engine::Text* text = amountText.get()) text->text = amount;
  if (engine::Image* image = targetImage.get()) image->sprite = std::move(targetSprite);
}

void RewardHandler::ScaleUpAnimation(float delay, engine::Vector3 scaleValue) {
  // A reused popup may still hold true from its last showing, and Update would then hide it as
  // soon as it had grown.
  _goesAway = false;
  gameObject()->SetActive(true);
  transform().SetLocalScale({0, 0, 0});
  ScaleTo(transform(), scaleValue, delay);
}

void RewardHandler::ScaleUpAndDownAnimation(float delay, engine::Vector3 scaleValue) {
  _goesAway = true;
  gameObject()->SetActive(true);
  transform().SetLocalScale({0, 0, 0});
  // The callback runs later, when the popup may be gone, so it holds a Ref and checks it instead
  // of capturing `this`.
  engine::Ref<RewardHandler> self(this);
  ScaleTo(transform(), scaleValue, delay).OnComplete([self, delay] {
    // With delay 0 the popup grows until 0.3 s, holds until 1.3 s and is gone at about 1.6 s.
    if (RewardHandler* popup = self.get()) popup->ScaleDownAnimation(delay + kHoldSeconds);
  });
}

void RewardHandler::ScaleDownAnimation(float delay) {
  _goesAway = true;
  transform().SetLocalScale({1, 1, 1});
  engine::Ref<RewardHandler> self(this);
  ScaleTo(transform(), {0, 0, 0}, delay).OnComplete([self] {
    if (RewardHandler* popup = self.get()) popup->gameObject()->SetActive(false);
  });
}

void RewardHandler::Update() {
  // The hold relies on IsTweening counting a shrink that is still waiting out its delay.
  if (_goesAway && !engine::Tweens::IsTweening(&transform())) gameObject()->SetActive(false);
}

void RewardHandler::OnDisable() { engine::Tweens::Kill(&transform()); }

}  // namespace game
