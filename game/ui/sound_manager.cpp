#include "game/ui/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/haptics.h"
#include "engine/store/player_prefs.h"

namespace game {

void SoundManager::PlaySound() {
  // Only an explicit 1 plays: the settings write the defaults the first time they refresh.
  if (engine::PlayerPrefs::GetInt("Sound") == 1 && audioSource && dropSound) {
    audioSource->PlayOneShot(dropSound.get());
  }
  if (engine::PlayerPrefs::GetInt("Vibration") == 1) engine::Haptics::Selection();
}

void SoundManager::Awake() { instance = this; }

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
