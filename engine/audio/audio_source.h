#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {

class AudioClip;

/// Plays clips through the engine's AudioBackend: a clip of its own (Play), once or looped, and any
/// number of one-shots. Sounds play only while the source is enabled on an active object and the
/// listener is not paused; disabling or destroying the source stops its Play sound, while one-shots
/// ring out. A clip needs to live only for the call that plays it.
class AudioSource final : public Component {
 public:
  AudioSource() = default;
  /// Copies the clip, volume, mute and loop; the copy plays nothing yet.
  AudioSource(const AudioSource& other);

  const AudioClip* clip() const { return _clip; }
  /// The clip Play starts; nullptr for none.
  void SetClip(const AudioClip* clip) { _clip = clip; }
  /// 0..1 (clamped); applies to the sounds already playing too.
  float volume() const { return _volume; }
  void SetVolume(float volume);
  /// A muted source plays silently: its sounds run their course at volume 0.
  bool mute() const { return _mute; }
  void SetMute(bool mute);
  /// Play repeats clip() without a gap until stopped (music); one-shots never loop. Read when
  /// Play starts.
  bool loop = false;

  /// Starts clip() from its beginning, stopping the sound an earlier Play started.
  void Play();
  /// Plays `clip` once at volume() * volumeScale (0..1 after scaling), over whatever plays.
  /// A null or empty clip plays nothing.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
  /// Stops every sound of this source, one-shots included.
  void Stop();
  /// Some sound of this source is still playing (a paused one counts).
  bool isPlaying() const;

  void OnDisable() override;

 private:
  struct Voice {
    VoiceId id;
    float scale;
  };

  bool CanPlay() const;
  float Loudness(float scale) const;
  void ApplyVolume();
  void ForgetFinished(AudioBackend& backend);

  const AudioClip* _clip = nullptr;
  float _volume = 1;
  bool _mute = false;
  Voice _main{0, 1};
  std::vector<Voice> _oneShots;
};

/// The engine's side of audio: where its sounds play, and the pause and master volume of every
/// sound.
class AudioListener {
 public:
  AudioListener() = delete;

  /// The backend audio sources play through; giving one hands it the pause and volume.
  /// nullptr: none, sounds are dropped.
  static void SetBackend(AudioBackend* backend);
  static AudioBackend* backend();

  /// While paused nothing new plays and the playing sounds pause; unpausing resumes them.
  static void SetPause(bool paused);
  static bool pause();
  /// The master volume, 0..1 (clamped).
  static void SetVolume(float volume);
  static float volume();
};

}  // namespace engine
