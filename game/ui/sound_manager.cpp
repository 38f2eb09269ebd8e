/*
 * Turns game events into one-shot sounds on a single audio source. The public Play methods all go
 * through the private Play, which reads the saved sound switch at each call, so a changed setting
 * counts from the next sound on. The component listens to the interface's button clicks between
 * OnEnable and OnDisable.
 */
#include "game/ui/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/haptics.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_value.h"

namespace game {

namespace {
// Only an explicit 1 plays: the settings write the defaults the first time they refresh.
bool SoundOn() { return SavedSwitch("Sound"); }
}  // namespace

void SoundManager::PlaySound() {
  Play(dropSound.get());
  // Checked apart from the sound: the haptic tick comes even when sound is off or the drop clip is
  // missing.
  if (SavedSwitch("Vibration")) engine::Haptics::Selection();
}

void SoundManager::PlayTap() { Play(tapSound); }
void SoundManager::PlayGoalArrive() { Play(goalArriveSound); }
void SoundManager::PlayGoalComplete() { Play(goalCompleteSound); }
void SoundManager::PlayCountdownTick() { Play(countdownTickSound); }
void SoundManager::PlayWin() { Play(winSound); }
void SoundManager::PlayFail() { Play(failSound); }
void SoundManager::PlayBoosterReward() { Play(boosterRewardSound); }

void SoundManager::Play(const engine::AudioClip* clip) const {
  if (!clip) return;
  engine::AudioSource* source = audioSource.get();
  if (source && SoundOn()) source->PlayOneShot(clip);
}

void SoundManager::Awake() { instance = this; }

void SoundManager::OnEnable() {
  engine::UISystem* ui = engine::EngineContext::Current().ui();
  if (!ui) return;
  // The click handler holds a Ref and tests it at each click instead of capturing a bare `this`.
  engine::Ref<SoundManager> self(this);
  _clicks = ui->onButtonClick.Subscribe([self] {
    if (SoundManager* sounds = self.get()) sounds->PlayTap();
  });
}

// Ends the tap sounds while disabled; OnEnable subscribes afresh.
void SoundManager::OnDisable() { _clicks.Reset(); }

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
