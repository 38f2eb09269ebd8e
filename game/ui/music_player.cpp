#include "game/ui/music_player.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "game/core/saved_value.h"

namespace game {

void MusicPlayer::Awake() {
  instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MusicPlayer::Update() {
  // A paused tune still plays; the key is read only when there is a tune to start.
  engine::AudioSource* source = audioSource.get();
  if (!source || source->isPlaying() || engine::AudioListener::pause()) return;
  if (SavedSwitch("Sound")) source->Play();
}

void MusicPlayer::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
