#pragma once

#include "engine/audio/audio_backend.h"

#include <memory>

namespace engine {

/// Plays through the sound device with SDL_mixer. Each clip is converted to the device's format
/// once, on its first play, and kept until Shutdown. One-shots play on kChannels voices; when all
/// are busy the oldest one-shot is cut for the new one. Loops play on kLoopChannels voices of
/// their own, which SDL_mixer repeats without a gap.
class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 16;
  static constexpr int kLoopChannels = 2;

  /// Opens the default sound device (SDL's audio, 44100 Hz stereo 16-bit asked; SDL_mixer
  /// converts to what the device takes). When no device opens, or one is already open, logs one
  /// info line saying why and returns nullptr: sound never stops the game from starting.
  static std::unique_ptr<SdlAudioBackend> Open();
  /// Open(), or a SilentAudioBackend when no device opens.
  static std::unique_ptr<AudioBackend> OpenOrSilent();

  ~SdlAudioBackend() override;

  VoiceId Play(const AudioClip& clip, float volume) override;
  VoiceId PlayLoop(const AudioClip& clip, float volume) override;
  void Stop(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override;
  /// Stops every sound, frees the converted clips and closes the device.
  void Shutdown() override;

 private:
  struct State;

  SdlAudioBackend();
  /// The mixer channel playing `voice`, or -1.
  int ChannelOf(VoiceId voice) const;
  /// Starts `clip` on `channel` (`loops`: -1 for ever, 0 once) and names its voice.
  VoiceId Start(int channel, const AudioClip& clip, float volume, int loops);

  std::unique_ptr<State> _state;
  bool _paused = false;
};

}  // namespace engine
