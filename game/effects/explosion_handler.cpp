#include "game/effects/explosion_handler.h"

#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "game/core/saved_value.h"
#include "game/core/theme.h"

namespace game {

void ExplosionHandler::SetParticleColor(const ThemePreset& preset) {
  if (!beadBubbleBlast) return;
  beadBubbleBlast->colorOverLifetime.enabled = false;
  beadBubbleBlast->main.startColor = preset.beadColor;
}

void ExplosionHandler::OnEnable() {
  if (beadBubbleBlast) beadBubbleBlast->Play();
  // A one-shot rings out after the effect object deactivates; a Play sound would be cut.
  engine::AudioSource* audio = audioSource.get();
  if (audio && SavedSwitch("Sound")) audio->PlayOneShot(audio->clip());
}

void ExplosionHandler::Update() {
  if (!beadBubbleBlast || !beadBubbleBlast->IsAlive()) gameObject()->SetActive(false);
}

}  // namespace game
