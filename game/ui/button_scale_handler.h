#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

/// Makes its element breathe while it is active: the local scale swings from `InitialScale` to
/// `EndScale` and back, 1 s each way, for ever. Deactivating stops every tween of the element's
/// transform and puts `InitialScale` back.
class ButtonScaleHandler final : public engine::Component {
 public:
  engine::Vector3 InitialScale = engine::Vector3::One();
  engine::Vector3 EndScale = engine::Vector3::One();

  /// Runs on real time when the game is paused at that moment, so a paused popup still breathes.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
