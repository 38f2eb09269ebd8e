/*
 * Sets up the two sources of sound: short effects on the scene's managers object, and looping
 * music on an object of its own. Each player component gets a separate audio source, so the volume
 * and loop set for the music do not touch the effects.
 */
#include "game/scenes/sound_builder.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "game/art/game_sounds.h"
#include "game/ui/music_player.h"
#include "game/ui/sound_manager.h"

#include <memory>

namespace game::scene {

namespace {

/// The music stays under the game's sounds.
constexpr float kMusicVolume = 0.35f;

}  // namespace

SoundManager* AddSoundManager(engine::GameObject* managers) {
  auto* sound = managers->AddComponent<SoundManager>();
  sound->audioSource = managers->AddComponent<engine::AudioSource>();
  // The drop sound gets a newly made clip of its own. The others point at clips that `GameSounds`
  // hands out by reference, which must outlive the manager.
  sound->dropSound = std::make_shared<engine::AudioClip>(GameSounds::Drop());
  sound->tapSound = &GameSounds::Tap();
  sound->goalArriveSound = &GameSounds::GoalArrive();
  sound->goalCompleteSound = &GameSounds::GoalComplete();
  sound->countdownTickSound = &GameSounds::CountdownTick();
  sound->winSound = &GameSounds::Win();
  sound->failSound = &GameSounds::Fail();
  sound->boosterRewardSound = &GameSounds::BoosterReward();
  return sound;
}

MusicPlayer* AddMusic() {
  // This check makes repeated calls harmless, and it relies on `MusicPlayer` setting `instance`,
  // since nothing here does.
  if (MusicPlayer::instance) return MusicPlayer::instance;
  engine::GameObject* music = engine::GameObject::Create("Music");
  auto* source = music->AddComponent<engine::AudioSource>();
  source->SetClip(&GameSounds::Music());
  source->SetVolume(kMusicVolume);
  source->loop = true;
  auto* player = music->AddComponent<MusicPlayer>();
  player->audioSource = source;
  return player;
}

}  // namespace game::scene
