#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

/// One reward popup: the amount given, with a plus sign, beside the picture of the reward's
/// kind. It grows in, may stay and shrink away; each motion runs on real time when the game's
/// time stands still as it starts, so it plays on the main menu and over popups.
class RewardHandler final : public engine::Component {
 public:
  engine::Required<engine::Text> amountText{this, "amountText"};
  engine::Required<engine::Image> targetImage{this, "targetImage"};

  void SetFeatures(const std::string& amount, std::shared_ptr<engine::Sprite> targetSprite);
  /// Shows the popup at scale 0 and, after `delay` seconds, scales it to `scaleValue` in 0.3 s
  /// (InOutQuad).
  void ScaleUpAnimation(float delay, engine::Vector3 scaleValue);
  /// ScaleUpAnimation, then ScaleDownAnimation(`delay` + 1): the popup grows, stays a second
  /// and shrinks away.
  void ScaleUpAndDownAnimation(float delay, engine::Vector3 scaleValue);
  /// Sets the scale to 1 and, after `delay` seconds, scales the popup to 0 in 0.3 s
  /// (InOutQuad), then hides it.
  void ScaleDownAnimation(float delay);

  /// A popup on its way out whose motion was killed (the main menu kills every tween when it
  /// opens) goes back into the pool rather than hang where it stopped.
  void Update() override;
  /// A hidden popup's motion ends with it.
  void OnDisable() override;

 private:
  bool _goesAway = false;
};

}  // namespace game
