/*
 * Starts, stops and scales sounds through the backend of the current engine context, whose pause
 * and volume are kept beside it. A source remembers the voice id and scale of each sound it
 * starts, one for Play and a list for one-shots, so later volume changes and stops can reach them.
 * Ids of finished sounds stay until the next Play or PlayOneShot sweeps them out. The backend is
 * held as a plain pointer and is not owned here.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"

#include <algorithm>

namespace engine {

namespace {
/// An engine's sound output: where its sounds play, and the listener's pause and volume.
struct AudioState {
  AudioBackend* backend = nullptr;
  bool paused = false;
  float volume = 1;
};

AudioState& State() { return EngineContext::Current().Get<AudioState>(); }
}  // namespace

// ---- AudioListener ----

void AudioListener::SetBackend(AudioBackend* backend) {
  AudioState& state = State();
  state.backend = backend;
  if (!backend) return;
  // Pause and volume set while there was no backend were only stored; here they take effect.
  backend->SetPaused(state.paused);
  backend->SetMasterVolume(state.volume);
}

AudioBackend* AudioListener::backend() { return State().backend; }

void AudioListener::SetPause(bool paused) {
  AudioState& state = State();
  state.paused = paused;
  if (state.backend) state.backend->SetPaused(paused);
}

bool AudioListener::pause() { return State().paused; }

void AudioListener::SetVolume(float volume) {
  AudioState& state = State();
  state.volume = std::clamp(volume, 0.0f, 1.0f);
  if (state.backend) state.backend->SetMasterVolume(state.volume);
}

float AudioListener::volume() { return State().volume; }

// ---- AudioSource ----

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      loop(other.loop),
      _clip(other._clip),
      _volume(other._volume),
      _mute(other._mute) {}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  ApplyVolume();
}

bool AudioSource::CanPlay() const {
  return enabled() && gameObject() && gameObject()->activeInHierarchy() && !AudioListener::pause();
}

float AudioSource::Loudness(float scale) const {
  // The clamp comes after the product, so a scale above 1 can lift a quiet source: 0.5 * 1.5 gives
  // 0.75, while 0.5 * 3 is cut to 1.
  return _mute ? 0.0f : std::clamp(_volume * scale, 0.0f, 1.0f);
}

void AudioSource::ApplyVolume() {
  AudioBackend* backend = AudioListener::backend();
  if (!backend) return;
  if (_main.id) backend->SetVoiceVolume(_main.id, Loudness(_main.scale));
  for (const Voice& v : _oneShots) backend->SetVoiceVolume(v.id, Loudness(v.scale));
}

void AudioSource::ForgetFinished(AudioBackend& backend) {
  if (_main.id && !backend.IsPlaying(_main.id)) _main.id = 0;
  // Without this sweep the list would grow with every one-shot played.
  std::erase_if(_oneShots, [&](const Voice& v) { return !backend.IsPlaying(v.id); });
}

void AudioSource::Play() {
  AudioBackend* backend = AudioListener::backend();
  if (!backend || !CanPlay()) return;
  // The old sound stops before the clip is checked, so Play with a null or empty clip still
  // silences it.
  if (_main.id) backend->Stop(_main.id);
  _main.id = 0;
  ForgetFinished(*backend);
  if (!_clip || _clip->empty()) return;
  const float loudness = Loudness(1);
  // A refused play gives id 0, which the other methods read as no sound.
  _main = {loop ? backend->PlayLoop(*_clip, loudness) : backend->Play(*_clip, loudness), 1};
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  AudioBackend* backend = AudioListener::backend();
  if (!backend || !CanPlay() || !clip || clip->empty()) return;
  ForgetFinished(*backend);
  // The scale is kept without an upper limit so ApplyVolume can work from it again: at scale 1.5,
  // volume 0.5 plays at 0.75 and a later volume of 0.2 at 0.3.
  const float scale = std::max(0.0f, volumeScale);
  if (VoiceId id = backend->Play(*clip, Loudness(scale))) _oneShots.push_back({id, scale});
}

void AudioSource::Stop() {
  if (AudioBackend* backend = AudioListener::backend()) {
    if (_main.id) backend->Stop(_main.id);
    for (const Voice& v : _oneShots) backend->Stop(v.id);
  }
  _main.id = 0;
  _oneShots.clear();
}

bool AudioSource::isPlaying() const {
  const AudioBackend* backend = AudioListener::backend();
  if (!backend) return false;
  if (_main.id && backend->IsPlaying(_main.id)) return true;
  return std::any_of(_oneShots.begin(), _oneShots.end(),
                     [&](const Voice& v) { return backend->IsPlaying(v.id); });
}

void AudioSource::OnDisable() {
  if (AudioBackend* backend = AudioListener::backend(); backend && _main.id) {
    backend->Stop(_main.id);
  }
  // One-shot ids stay listed, so Stop and volume changes still reach them after the source is
  // disabled.
  _main.id = 0;
}

}  // namespace engine
