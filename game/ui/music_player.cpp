#include "game/ui/music_player.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"

namespace game {

void MusicPlayer::Awake() {
  instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MusicPlayer::Update() {
  // A paused tune still plays; the key is read only when there is a tune to start.
  engine::AudioSource* source = audioSource.get();
  if (!source || source->isPlaying() || engine::AudioListener::pause()) return;
  if (engine::PlayerPrefs::GetInt("Sound") == 1) source->Play();
}

void MusicPlayer::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
