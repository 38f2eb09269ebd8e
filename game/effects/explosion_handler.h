#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

struct ThemePreset;

/// A burst's explosion: plays its particles and sound when it becomes active and deactivates
/// itself when the particles end.
class ExplosionHandler final : public engine::Component {
 public:
  /// A non-looping system: its end ends the effect. Without one the object hides at its first
  /// update.
  engine::Optional<engine::ParticleSystem> beadBubbleBlast{this, "beadBubbleBlast"};
  /// Plays its clip once at each activation while the saved "Sound" is 1.
  engine::Required<engine::AudioSource> audioSource{this, "audioSource"};

  /// The tint of a coloured burst: the blast's start colour becomes `preset.beadColor` and its
  /// colour over lifetime goes off (it stays off for later uses of this object).
  void SetParticleColor(const ThemePreset& preset);

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
