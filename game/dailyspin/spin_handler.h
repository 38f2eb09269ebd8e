#pragma once

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class RewardBase;
class SpinLuck;
class SpinSliceHandler;

/// The daily wheel: builds its slices from a wheel of the cycle and turns to a drawn slice. The
/// wheel is this component's own object: its local z rotation is the wheel's angle
/// (spin_wheel.h has the arithmetic). `wheelMid` turns with it; `wheelPin`, the pointer, flicks
/// as the wheel goes by.
///
/// The wheel draws from a random stream of its own, seeded from the local time when the wheel
/// wakes: a spin leaves the game's shared random numbers as they were, so that the levels play
/// the same whether or not the player spins.
class SpinHandler final : public engine::Component {
 public:
  /// Seconds a spin takes.
  float spinDuration = 3;
  /// The spin's ease: progress 0..1 to the share of the way turned.
  engine::AnimationCurve spinCurve;
  /// Where the last spin ends, degrees.
  float targetAngle = 0;
  /// The running spin, kept to be skipped or stopped.
  engine::Tween spinTween;
  /// The slice the last spin drew.
  int selectedSection = 0;
  std::shared_ptr<const SpinLuck> spinLuck;
  engine::Required<engine::Transform> spinSliceParent{this, "spinSliceParent"};
  /// An inactive slice with a `SpinSliceHandler`, filling the wheel, its face filled from its up.
  engine::Required<engine::GameObject> spinSlicePrefab{this, "spinSlicePrefab"};
  /// The last spin's offset from the middle of its slice, degrees.
  float randomSpinValue = 0;
  engine::Optional<engine::Transform> wheelMid{this, "wheelMid"};
  engine::Optional<engine::Transform> wheelPin{this, "wheelPin"};
  /// The faces' colours, used in turn round the wheel so that no two neighbours share one.
  std::vector<engine::Color> sliceColors;

  /// Replaces the slices with one a reward of `luck`, slice i turned to `SliceRotation(n, i)`,
  /// showing its amount and picture.
  void Initialize(std::shared_ptr<const SpinLuck> luck);
  /// Draws the slice won and its offset, then turns the wheel to them (`SpinRoutine`).
  void Spin(std::function<void(std::shared_ptr<const RewardBase>)> onComplete);
  /// Turns the wheel and `wheelMid` from where they are to `target` in `spinDuration` along
  /// `spinCurve`, the pin flicking on each 45 degrees passed, then hands `onComplete` the reward
  /// of the drawn slice. On real time when the game's time stands still as it starts.
  void SpinRoutine(float target, std::function<void(std::shared_ptr<const RewardBase>)> onComplete);
  /// Stops the spin where it is, without its completion.
  void KillTween();
  /// Stops the spin where it is and gives the reward of the slice under the pointer.
  std::shared_ptr<const RewardBase> Skip();
  /// The wheel and `wheelMid` back to 0.
  void ResetRotations();

  /// Seeds the wheel's random stream.
  void Awake() override;

 private:
  void TurnTo(float angle, bool unscaled);

  std::vector<engine::Ref<engine::GameObject>> _slices;
  engine::Random _random;
  float _lastStep = 0;
  engine::Tween _pinFlick;
};

}  // namespace game
