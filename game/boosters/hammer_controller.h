#pragma once

#include "engine/core/math.h"
#include "engine/scene/wire.h"
#include "game/boosters/base_power_up_controller.h"

#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ObjectHandler;

/// The hammer booster. A press arms it: the screen dims, the held piece stops following the
/// finger and the hammer's marker follows it instead; the release of that press is swallowed
/// and the next release strikes what lies under the marker (`ChooseHammerTarget`): a struck
/// piece loses its plates and then every part, a struck rock or box obstacle bursts alone. The
/// strike plays the hammer's swing, takes one hammer and leaves the hammer idle; a second press
/// while armed puts it away without using one.
///
/// The marker is `_hammerCollider`'s object, shown only while armed; its collider (a trigger, so
/// it pushes nothing) is what the strike looks under. The strike effect is a copy of
/// `_hammerAnimPrefab`, which holds a sprite, a particle system and an audio source; the copy
/// lives for about a second.
class HammerController final : public BasePowerUpController {
 public:
  /// The strike effect's template.
  engine::Required<engine::GameObject> _hammerAnimPrefab{this, "_hammerAnimPrefab"};
  engine::Required<engine::Collider2D> _hammerCollider{this, "_hammerCollider"};
  /// The marker's transform, taken from `_hammerCollider`'s object when created; it follows the
  /// pointer on its own plane.
  engine::Optional<engine::Transform> _hammerRect{this, "_hammerRect"};
  /// A release has been seen while armed: the next one strikes. Cleared by a strike only.
  bool _clicked = false;
  /// Shown for the strike; hidden after it when the level has no light of its own.
  engine::Optional<engine::Transform> _lightObject{this, "_lightObject"};

  /// The base creation step, then the marker's transform.
  void Awake() override;
  /// Arms or puts the hammer away by `DecideClick`, else the base press rules. Arming on a level
  /// that placed two pieces points the hand at the second until the first strike ever.
  void OnClick() override;
  /// Dims the screen and shows the marker while anything is on the board; else the hammer stays
  /// idle.
  void EnablePowerUp() override;
  /// The strike attempt under the marker: nothing under it (or the colour ball) keeps the hammer
  /// armed; otherwise the swing starts, one hammer is taken and the use is counted.
  void ExecutePowerUp() override;

  /// Dimmer, marker and the held piece's drag blocked (or all back); `hasProcess` follows.
  void SetActiveDimmer(bool isActive);
  /// While armed: the marker follows the pointer, and a finished touch counts or strikes.
  void Update() override;
  /// Every collider overlapping `collider` but triggers, on every physics layer.
  std::vector<engine::Collider2D*> GetOverlappingColliders(engine::Collider2D* collider) const;
  /// The part on the closest collider's object or its nearest ancestor (`ChooseHammerTarget`),
  /// or none.
  ObjectHandler* GetClosestOverlappingSingleExplode(
      engine::Vector3 selfColliderPos,
      const std::vector<engine::Collider2D*>& overlappingColliders);
  /// Every active plate of `handler`'s piece in list order, then every active part not yet
  /// bursting, in list order.
  void ExplodeSinglesFromMultiple(ObjectHandler* handler);
  /// The swing at `otherHandler`: the effect grows in (0.3 s), turns down (0.2 s), then
  /// `ExplodeOther`.
  void HammerAnimation(ObjectHandler* otherHandler);
  /// The hit: bursts the target (alone for a rock or box), lifts the dimmer, sounds, springs
  /// back and shrinks the effect away.
  void ExplodeOther(ObjectHandler* otherHandler, engine::GameObject* hammer);

 private:
  void PutAway();
  void Arm();
};

}  // namespace game
