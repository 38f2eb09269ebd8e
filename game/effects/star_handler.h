#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class GoalImageHandler;
struct ThemePreset;

/// A star that flies from a burst to a goal icon (or to the plane spawn point) and fades.
class StarHandler final : public engine::Component {
 public:
  engine::Required<engine::ParticleSystem> star{this, "star"};
  engine::Required<engine::ParticleSystem> starFlakes{this, "starFlakes"};
  engine::Required<engine::ParticleSystem> glow{this, "glow"};
  /// The goal icon of the current flight.
  engine::Ref<GoalImageHandler> _goalImageHandler;
  float _point5SecondsDelay = 0.5f;

  /// `star` and `starFlakes` start in the start colours of `preset.trail` and
  /// `preset.trailFlakes`; `glow` runs through `preset.glowGradient` over each particle's life.
  void SetParticleColor(const ThemePreset& preset);
  /// Flies to `goal` in 0.5 s (OutQuad), waits 0.5 s, hides; hides at once for a locked chained
  /// icon. The star must be active.
  void MoveGoalUI(GoalImageHandler& goal);
  /// The same flight to any transform (the plane star's flight to the plane spawn point).
  void MoveTo(engine::Transform& target);

 private:
  engine::Routine Fly(engine::Transform& target);
};

}  // namespace game
