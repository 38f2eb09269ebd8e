#pragma once

#include "engine/scene/component.h"

namespace game {

/// The run's process settings, made once at boot: the engine's log on, one finger, 60 frames a
/// second and a screen that never dims. Its object (a root) is kept across scene loads.
class GamePreset final : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace game
