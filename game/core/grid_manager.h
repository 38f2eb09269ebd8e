#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class Transform;
}

namespace game {

/// Scene-wide tuning of the piece selection and the height a continue clears above. One live
/// instance, published when it is created.
class GridManager final : public engine::Component {
 public:
  /// The live instance, or nullptr.
  static inline GridManager* instance = nullptr;

  /// Authored; its local height is the line above which a continue clears layers. May be null.
  engine::Optional<engine::Transform> ExplosionTransform{this, "ExplosionTransform"};
  /// Outermost colours in a row that may come from the draw leaving out the top colours.
  int MaximumFromRemovedColorsCount = 1;
  /// Big pieces (outermost order 3) in a row after which a small one is looked for.
  int MaximumBigObjectCountConsecutively = 3;
  /// Small pieces (outermost order 2) in a row after which a big one is looked for.
  int MaximumSmallObjectCountConsecutively = 3;

  /// The explosion line's local height; false when no transform is authored.
  bool ExplosionMarkerLocalY(float& y) const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
