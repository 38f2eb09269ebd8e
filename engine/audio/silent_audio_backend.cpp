/*
 * Keeps time instead of making sound: an accepted play stores the moment its clip would end, and
 * the voice counts as playing until then. Those moments lie on a clock that stands still during a
 * pause, so pausing needs no change to the voices. Start also writes the play record and the
 * counts by name, which Shutdown leaves in place.
 */
#include "engine/audio/silent_audio_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/time/time.h"

#include <algorithm>
#include <limits>

namespace engine {

SilentAudioBackend::~SilentAudioBackend() { Shutdown(); }

double SilentAudioBackend::PlayClock() const {
  const double now = Time::RealtimeSinceStartup();
  // With a pause from 12 s to 15 s, the clock reads 12 throughout it and 13 at 16 s.
  return now - _pausedSeconds - (_paused ? now - _pausedAt : 0.0);
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
  if (voice == 0) return nullptr;
  const double now = PlayClock();
  for (const Voice& v : _voices) {
    // Ended voices stay in the list until the next Start, so the end must be checked here.
    if (v.id == voice) return v.end > now ? &v : nullptr;
  }
  return nullptr;
}

VoiceId SilentAudioBackend::Play(const AudioClip& clip, float volume) {
  return Start(clip, volume, false);
}

VoiceId SilentAudioBackend::PlayLoop(const AudioClip& clip, float volume) {
  return Start(clip, volume, true);
}

VoiceId SilentAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
  if (_paused || _shutDown || clip.empty()) return 0;
  const double now = PlayClock();
  std::erase_if(_voices, [&](const Voice& v) { return v.end <= now; });
  constexpr double kForever = std::numeric_limits<double>::infinity();
  // An infinite end marks a loop; it also keeps loops out of the sweep above.
  if (loop && std::count_if(_voices.begin(), _voices.end(),
                            [](const Voice& v) { return v.end == kForever; }) >= kLoopVoices) {
    return 0;
  }
  const VoiceId id = NewVoiceId();
  _voices.push_back({id, loop ? kForever : now + clip.length(), volume});
  _plays.push_back({id, clip.name(), volume, loop});
  if (_plays.size() > kKeptPlays) _plays.pop_front();
  ++_playCounts[clip.name()];
  return id;
}

int SilentAudioBackend::PlayCount(const std::string& clip) const {
  const auto found = _playCounts.find(clip);
  return found == _playCounts.end() ? 0 : found->second;
}

void SilentAudioBackend::ClearPlays() {
  _plays.clear();
  _playCounts.clear();
}

void SilentAudioBackend::Stop(VoiceId voice) {
  std::erase_if(_voices, [&](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  for (Voice& v : _voices) {
    if (v.id == voice) v.volume = volume;
  }
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

float SilentAudioBackend::VoiceVolume(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : -1.0f;
}

void SilentAudioBackend::SetPaused(bool paused) {
  // A repeated pause would move _pausedAt and lose time already paused; a repeated resume would
  // add the last pause again.
  if (paused == _paused) return;
  const double now = Time::RealtimeSinceStartup();
  if (paused) {
    _pausedAt = now;
  } else {
    _pausedSeconds += now - _pausedAt;
  }
  _paused = paused;
}

void SilentAudioBackend::Shutdown() {
  _voices.clear();
  _shutDown = true;
}

}  // namespace engine
