#include "engine/audio/audio_backend.h"

#include "engine/audio/audio_source.h"

namespace engine {

namespace {
AudioBackend* gActive = nullptr;
}

AudioBackend::~AudioBackend() {
  if (gActive == this) gActive = nullptr;
}

void AudioBackend::SetActive(AudioBackend* backend) {
  gActive = backend;
  if (!backend) return;
  backend->SetPaused(AudioListener::pause());
  backend->SetMasterVolume(AudioListener::volume());
}

AudioBackend* AudioBackend::Active() { return gActive; }

VoiceId AudioBackend::NewVoiceId() {
  static VoiceId last = 0;
  return ++last;
}

}  // namespace engine
