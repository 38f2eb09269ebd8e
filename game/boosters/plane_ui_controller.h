#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/wire.h"
#include "game/boosters/base_power_up_controller.h"

namespace engine {
class Transform;
}

namespace game {

/// The plane booster: a press takes one at once and launches a wave of planes from the launch
/// points at the bottom of the screen, one for every part the planes could burst, ten at most.
/// The held piece cannot be dragged while the planes take off; presses are ignored until a
/// second after that.
class PlaneUIController final : public BasePowerUpController {
 public:
  /// Seconds between two launches of a wave.
  float _delayBetweenPlanes = 0.1f;
  /// Seconds after the wave before the drag comes back, and again before the next press.
  float _oneSecondsDelay = 1;
  /// False while a wave runs.
  bool _canSpawnPlane = true;
  /// Entry i launches the wave's i-th plane; at least ExplodablePlaneCount of them.
  engine::WireList<engine::Transform> _planeSpawnPoints{this, "_planeSpawnPoints"};
  /// The puff of smoke shown at each launch point as its plane takes off (an object that hides
  /// itself when its effect ends).
  engine::WireList<engine::Transform> _smokeParticles{this, "_smokeParticles"};

  /// The plane pool, then the button's look.
  void Start() override;
  /// Ignored while the reward animation or a wave runs; a press the common rule lets through
  /// counts a plane use for the level report, then the base press rules take one booster and
  /// launch.
  void OnClick() override;
  /// `ExecutePowerUp`.
  void EnablePowerUp() override;
  /// Never armed: the booster is free again at once, and the wave starts.
  void ExecutePowerUp() override;
  /// The wave.
  engine::Routine SpawnPlanes();
};

}  // namespace game
