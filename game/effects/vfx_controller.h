#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/core/vocabulary.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ObjectHandler;
struct Theme;
struct ThemePreset;

/// The pooled burst effects and the goal flights: an explosion at the burst spot, a star and a
/// copy of the part's picture flying to each goal icon it counts for (the picture counts the goal
/// when it lands). One live instance.
class VFXController final : public engine::Component {
 public:
  enum class VFXType : int {
    GoalMesh = 0,
    DefaultExplosion = 1,
    StarParticle = 2,
    IceExplosion = 3,
    RockExplosion = 4,
    PlaneExplosion = 5,
    BoxExplosion = 6,
    NewGoalMesh = 7,
  };
  static std::string_view Name(VFXType type);

  struct VFXPoolData {
    engine::GameObject* Prefab = nullptr;  ///< inactive template
    VFXType Type = VFXType::DefaultExplosion;
    int PoolCount = 10;
  };

  static inline VFXController* Instance = nullptr;

  std::vector<engine::GameObject*> smokeTrails;
  std::vector<VFXPoolData> _vfxPoolList;
  std::unordered_map<VFXType, engine::Transform*> TypeContainerDictionary;
  std::unordered_map<VFXType, std::vector<engine::GameObject*>> TypeObjectPoolDictionary;
  engine::Optional<engine::Transform> _container{this, "_container"};
  /// The effect colours (authored theme); no tint without it.
  const Theme* theme = nullptr;
  /// Where the plane star flies; the plane booster's pool sets it.
  engine::Optional<engine::Transform> planeSpawnPoint{this, "planeSpawnPoint"};

  /// The explosion of `objectType` at `position` (world units); a `Default` one is tinted with
  /// the bead colour of `colorType`. Kinds without an explosion pool show nothing.
  void ShowExplosion(engine::Vector3 position, ObjectType objectType, ColorType colorType);
  /// A star from `position` to each goal icon the part counts for (a plane part's star flies to
  /// `planeSpawnPoint`). Called when the part's burst completes, after ShowMeshParticle.
  void ShowStarParticle(engine::Vector3 position, ObjectHandler& objectHandler);
  /// A copy of the part's picture to each goal icon it counts for; each landing counts its goal
  /// and lowers `UIController::MovingToUICount`, which drops by one at once when no icon matches
  /// (always for a plane, which no goal takes), so every counted burst's flight ends.
  void ShowMeshParticle(ObjectHandler& objectHandler);
  /// Switches on every object of `smokeTrails`.
  void ExplodeCircles();
  /// An idle pooled object of `type`, made active; the pool grows by one when none is idle.
  /// nullptr when `_vfxPoolList` has no usable entry for the type.
  engine::GameObject* GetDeactiveVFX(VFXType type);

  /// Publishes Instance, then builds a container and `PoolCount` inactive copies of `Prefab` for
  /// each entry of `_vfxPoolList` (fill it before the component wakes). Without `_container`
  /// the containers go under this object.
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::GameObject* CreatePooled(VFXType type);
  /// The theme colours of a colour, or of a colourless kind when `colorType` is None.
  const ThemePreset* Preset(ColorType colorType, ObjectType objectType) const;
};

}  // namespace game
