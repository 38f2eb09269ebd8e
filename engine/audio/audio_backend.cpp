/*
 * Takes a dying backend out of the listener and hands out voice ids, counting from 1.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/audio_source.h"

namespace engine {

AudioBackend::~AudioBackend() {
  if (AudioListener::backend() == this) AudioListener::SetBackend(nullptr);
}

VoiceId AudioBackend::NewVoiceId() {
  static VoiceId last = 0;
  return ++last;
}

}  // namespace engine
