#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

#include <vector>

namespace engine {
class AudioSource;
class Collider2D;
class Transform;
}  // namespace engine

namespace game {

class ExplodableMultiObjectHandler;
class ObjectHandler;

/// One flying plane of the plane pool: once launched it homes in on the outermost coloured part
/// of a piece (the open goals' colours first), bursts it without a push on arrival and goes back
/// to the pool; it draws a new target whenever its own bursts, and bursts where it is when
/// nothing is left to fly to.
class PlaneController final : public engine::Component {
 public:
  /// Per-second rates of the flight: the share of the way covered, and of the turn.
  static constexpr float kMoveRate = 4;
  static constexpr float kTurnRate = 25;

  /// The launch, from wherever the plane has been put.
  void SetTarget();
  /// Moves the plane along the curve toward its target (spherical interpolation of the two
  /// positions, a frame's share of kMoveRate).
  void UpdatePosition();
  /// Turns the plane's nose (+x) toward its target, a frame's share of kTurnRate.
  void UpdateRotation();
  /// The target reached: it bursts without a push, the plane explodes and goes back to the pool.
  void OnPlaneArrived();
  /// The pieces that can be targeted: the pieces on the board with an active top layer.
  void SetActiveMultiObjects();
  /// Grounded: not launched, scale 1, no turn, no target (the pool, when the plane comes back).
  void ResetObject();

  bool IsLaunched() const { return _isLaunched; }
  ObjectHandler* TargetObject() const { return _targetObject.get(); }

  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;

  /// Where the arrival's explosion shows: the plane's nose.
  engine::Required<engine::Transform> _explosionPoint{this, "_explosionPoint"};
  /// Plays its clip once at each launch while the saved "Sound" is 1.
  engine::Optional<engine::AudioSource> _launchAudio{this, "_launchAudio"};

 private:
  /// A new target while the current one is gone; false when the plane went back to the pool.
  bool ChooseTarget();
  bool HasLiveTarget() const;
  void ArriveIfTarget(engine::Collider2D* other);
  /// The plane explosion at `position`, then back to the pool.
  void Explode(engine::Vector3 position);

  std::vector<ExplodableMultiObjectHandler*> _activeMultiObjects;
  engine::Optional<ExplodableMultiObjectHandler> _randomMultiObject{this, "_randomMultiObject"};
  engine::Optional<ObjectHandler> _targetObject{this, "_targetObject"};
  bool _isLaunched = false;
};

}  // namespace game
