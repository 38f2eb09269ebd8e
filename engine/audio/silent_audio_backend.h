#pragma once

#include "engine/audio/audio_backend.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// A backend without a device: it records what would have played, for tests, and stands in
/// whenever no sound device opens. Its record keeps the latest plays and a count a clip, so it
/// stays the same size however long the game plays. A voice plays for its clip's length of real
/// engine time (Time::RealtimeSinceStartup, the fake clock under the headless driver), not counting
/// time spent paused; a loop plays until it is stopped, on one of kLoopVoices.
class SilentAudioBackend final : public AudioBackend {
 public:
  /// One Play call that was accepted.
  struct PlayRecord {
    VoiceId voice;
    std::string clip;   ///< the clip's name
    float volume;       ///< as asked, before the master volume
    bool loop = false;  ///< started by PlayLoop
  };

  /// Loops that can play at once, as on the sound device.
  static constexpr int kLoopVoices = 2;
  /// Plays the record keeps: the latest, more than any moment of the game plays together.
  static constexpr std::size_t kKeptPlays = 64;

  SilentAudioBackend() = default;
  ~SilentAudioBackend() override;

  VoiceId Play(const AudioClip& clip, float volume) override;
  VoiceId PlayLoop(const AudioClip& clip, float volume) override;
  void Stop(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override { _masterVolume = volume; }
  void Shutdown() override;

  /// The latest kKeptPlays accepted Play and PlayLoop calls since the start (or the last
  /// ClearPlays), oldest first.
  const std::deque<PlayRecord>& plays() const { return _plays; }
  /// Accepted plays of the clip named `clip` since the start (or the last ClearPlays), those
  /// gone from `plays()` included.
  int PlayCount(const std::string& clip) const;
  void ClearPlays();
  bool paused() const { return _paused; }
  float masterVolume() const { return _masterVolume; }
  /// The volume a voice plays at now (as last set), or -1 when it does not play.
  float VoiceVolume(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id;
    double end;  ///< on the play clock; infinite for a loop
    float volume;
  };

  VoiceId Start(const AudioClip& clip, float volume, bool loop);

  /// Real seconds that passed unpaused.
  double PlayClock() const;
  const Voice* Find(VoiceId voice) const;

  std::deque<PlayRecord> _plays;
  std::map<std::string, int> _playCounts;  ///< by clip name: as many entries as clips played
  std::vector<Voice> _voices;
  bool _paused = false;
  bool _shutDown = false;
  float _masterVolume = 1;
  double _pausedSeconds = 0;  ///< real seconds spent paused before the current pause
  double _pausedAt = 0;
};

}  // namespace engine
