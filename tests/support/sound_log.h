#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "game/scenes/sound_builder.h"
#include "game/ui/sound_manager.h"

#include <string>
#include <vector>

namespace test {

/// What the game's sounds played: a silent backend made active, and a SoundManager made as the
/// game scene makes it, with the saved "Sound" on. Make it inside a test's engine (an EngineTest
/// member), where it can make its object; it leaves no backend active when it goes.
class SoundLog {
 public:
  SoundLog() {
    engine::AudioListener::SetPause(false);
    engine::AudioListener::SetBackend(&backend);
    engine::PlayerPrefs::SetInt("Sound", 1);
    sounds = game::scene::AddSoundManager(engine::GameObject::Create("Sound"));
  }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
  ~SoundLog() {
    engine::AudioListener::SetBackend(nullptr);
    engine::AudioListener::SetPause(false);
  }

  /// The latest clips played since the start or the last Clear, in order, by name.
  std::vector<std::string> Clips() const {
    std::vector<std::string> names;
    for (const auto& play : backend.plays()) names.push_back(play.clip);
    return names;
  }
  /// Every play of `clip` since the start or the last Clear.
  int Count(const std::string& clip) const { return backend.PlayCount(clip); }
  void Clear() { backend.ClearPlays(); }

  engine::SilentAudioBackend backend;
  game::SoundManager* sounds = nullptr;
};

}  // namespace test
