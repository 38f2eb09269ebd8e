#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

/// A sound started by a backend; 0 is no sound.
using VoiceId = std::uint64_t;

/// Where sounds go: a sound device (SdlAudioBackend) or nowhere (SilentAudioBackend). Audio
/// sources play through their engine's backend (AudioListener::SetBackend); with none nothing
/// plays. Calls come from the engine's thread.
///
/// Life: a backend is ready once made (SdlAudioBackend::Open opens the device), needs no call
/// per frame, and Shutdown (also run by the destructor) stops its sounds and releases the
/// device; after Shutdown it plays nothing.
class AudioBackend {
 public:
  AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;
  /// Stops being the current engine's backend.
  virtual ~AudioBackend();

  /// Starts `clip` once at `volume` (0..1, scaled by the master volume). Returns 0, playing
  /// nothing, when paused, shut down, the clip is empty or no voice is free.
  virtual VoiceId Play(const AudioClip& clip, float volume) = 0;
  /// Starts `clip` over and over without a gap until stopped (music), on a voice of its own that
  /// one-shots never take. Returns 0, playing nothing, as Play does, or when every loop voice is
  /// busy.
  virtual VoiceId PlayLoop(const AudioClip& clip, float volume) = 0;
  /// Stops the voice if it still plays.
  virtual void Stop(VoiceId voice) = 0;
  /// Changes a playing voice's volume (0..1).
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  /// The voice has not finished or been stopped; a paused voice still counts as playing.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Pauses every playing voice (and refuses new ones), or resumes them.
  virtual void SetPaused(bool paused) = 0;
  /// Scales every voice, 0..1.
  virtual void SetMasterVolume(float volume) = 0;
  virtual void Shutdown() = 0;

 protected:
  /// A voice id no backend has given before, so an id never names a sound of another backend.
  static VoiceId NewVoiceId();
};

}  // namespace engine
