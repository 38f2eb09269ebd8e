#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class AudioSource;
}

namespace game {

/// The music under the Sound switch: keeps `audioSource` (set to loop its clip) playing while
/// the saved "Sound" reads 1. The switch pauses and resumes all audio, the music with it; music
/// that never started (sound off at launch) starts on the first frame sound is on. Lives across
/// scene loads, so a restart does not start the tune over. One live instance.
class MusicPlayer final : public engine::Component {
 public:
  static inline MusicPlayer* instance = nullptr;

  engine::Required<engine::AudioSource> audioSource{this, "audioSource"};

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
