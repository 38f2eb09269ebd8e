#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "engine/tween/tween.h"

#include <memory>
#include <vector>

namespace engine {
class Collider2D;
class Transform;
class WorldText;
}  // namespace engine

namespace game {

class PhysicsRelatedObjectHandler;

/// The red line: a trigger area across the top of the container. Settled parts lying in it start
/// a three-second countdown; when it runs out the level fails by the red line.
class LimitLine final : public engine::Component {
 public:
  std::vector<PhysicsRelatedObjectHandler*> _overLimitExplodables;
  engine::Sequence _countdownSequence;
  engine::Required<engine::Transform> _countdownObject{this, "_countdownObject"};
  engine::Required<engine::Transform> _slider{this, "_slider"};
  engine::Required<engine::WorldText> _secondText{this, "_secondText"};
  float _sliderFirstXScale = 1;
  int _currentCountdown = 3;

  /// A part lies in the area (ignored while it is still in its first drop).
  void OnEnter(PhysicsRelatedObjectHandler& part);
  /// A part left the area or burst.
  void OnExit(PhysicsRelatedObjectHandler& part);
  /// Drops destroyed parts and one entry of `part`; stops the countdown when none is left.
  void RemoveFromOverLimitList(PhysicsRelatedObjectHandler* part);
  /// Shows the display and ticks once a second (game time); a running countdown goes on.
  void StartCountdown();
  /// Back to 3 seconds, full slider, display hidden.
  void ResetCountdown();
  /// Forgets every counted part and resets a running countdown (a win, a continue).
  void StopCountdown();
  /// One second less; at 0 the red-line fail offer opens unless the level is won.
  void CountdownReduce();
  /// The countdown display is active.
  bool IsCountdownActive() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  void Append(PhysicsRelatedObjectHandler& part);
  /// The countdown's seconds on `_secondText`.
  void ShowSeconds();

  /// While enabled: the clearings' removals of parts.
  engine::Subscription _executed;
  /// Life tokens of `_overLimitExplodables`, entry for entry: a part destroyed while counted is
  /// recognised at the next removal.
  std::vector<std::weak_ptr<void>> _overLimitLives;
};

}  // namespace game
