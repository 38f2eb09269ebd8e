#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// The drop feedback: a sound and a short haptic tick, each when its setting is on.
class SoundManager final : public engine::Component {
 public:
  static inline SoundManager* instance = nullptr;

  engine::AudioSource* audioSource = nullptr;
  std::shared_ptr<engine::AudioClip> dropSound;

  /// The drop feedback, called when a piece is released: `dropSound` once on `audioSource` when
  /// the saved "Sound" reads 1, and a haptic selection tick when "Vibration" reads 1 (absent
  /// keys read 0: the settings write the defaults).
  void PlaySound();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
