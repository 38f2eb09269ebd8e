/*
 * Turns each clip into a WAV image in memory, has SDL_mixer convert that into a chunk cached by
 * clip id, and plays the chunk on a mixer channel. The owner table links voice ids to channels,
 * and calls that take a voice look it up there, so an id whose channel has been reused finds
 * nothing. One backend at a time holds the device: Open sets the file-wide flag and Shutdown
 * clears it. Once shut down, the methods return before they touch SDL_mixer.
 */
#include "engine/audio/sdl_audio_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// SDL_mixer keeps one set of channels for the whole process, so two backends would play over and
// halt each other's sounds.
bool gDeviceOpen = false;
constexpr int kOneShotGroup = 1;  // SDL_mixer's tag of the one-shot channels

int MixVolume(float volume) {
  // MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and 0.7 (89.6) rounds to 90.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  // Writes the low byte first on any processor, as WAV requires: 44100 is 0xAC44 and goes out as
  // 44 AC 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A RIFF WAV image of the clip: SDL_mixer reads it and converts it to the device's format.
std::vector<std::uint8_t> WavImage(const AudioClip& clip) {
  const auto channels = static_cast<std::uint32_t>(clip.channels());
  // Two bytes a sample. Asking for the samples here is what makes a clip with a draw function draw
  // them.
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  auto tag = [&](const char* fourCc) { wav.insert(wav.end(), fourCc, fourCc + 4); };
  tag("RIFF");
  // This size leaves out the tag and the size field themselves: the 44 header bytes less 8 are 36.
  PutLe(wav, 36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);  // PCM
  PutLe(wav, channels, 2);
  PutLe(wav, AudioClip::kSampleRate, 4);
  // Bytes per second, then bytes per frame: 176400 and 4 for stereo, 88200 and 2 for mono.
  PutLe(wav, AudioClip::kSampleRate * channels * 2, 4);
  PutLe(wav, channels * 2, 2);
  PutLe(wav, 16, 2);
  tag("data");
  PutLe(wav, dataBytes, 4);
  // The cast keeps the bits of negative samples: -2 becomes 0xFFFE, written as FE FF.
  for (std::int16_t s : clip.samples()) PutLe(wav, static_cast<std::uint16_t>(s), 2);
  return wav;
}

}  // namespace

struct SdlAudioBackend::State {
  bool open = true;
  std::unordered_map<std::uint64_t, Mix_Chunk*> chunks;    ///< by clip id
  std::array<VoiceId, kChannels + kLoopChannels> owner{};  ///< the voice last started per channel

  Mix_Chunk* ChunkFor(const AudioClip& clip) {
    if (auto it = chunks.find(clip.id()); it != chunks.end()) return it->second;
    const std::vector<std::uint8_t> wav = WavImage(clip);
    // The chunk gets its own converted audio, so the local WAV bytes may go when this returns. The
    // final 1 makes SDL_mixer close the memory stream.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
      Log::Warning("audio clip \"" + clip.name() + "\": the sound device does not take it (" +
                   SDL_GetError() + "); it stays silent");
    }
    chunks[clip.id()] = chunk;  // a refused clip is not tried again
    return chunk;
  }
};

SdlAudioBackend::SdlAudioBackend() : _state(std::make_unique<State>()) {}

SdlAudioBackend::~SdlAudioBackend() { Shutdown(); }

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (gDeviceOpen) {
    Log::Info("audio: the sound device is already open; this backend stays silent");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("audio: no sound (") + SDL_GetError() + "); the game plays silently");
    return nullptr;
  }
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info(std::string("audio: no sound device opens (") + Mix_GetError() +
              "); the game plays silently");
    // Balances the SDL_InitSubSystem call that succeeded above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // One-shots on channels 0 .. kChannels - 1, loops on the ones after.
  Mix_AllocateChannels(kChannels + kLoopChannels);
  // The group keeps Mix_GroupOldest in Play from ever choosing a loop's channel.
  Mix_GroupChannels(0, kChannels - 1, kOneShotGroup);
  gDeviceOpen = true;
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

std::unique_ptr<AudioBackend> SdlAudioBackend::OpenOrSilent() {
  if (auto backend = Open()) return backend;
  return std::make_unique<SilentAudioBackend>();
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  // Unused channels have owner 0, so voice 0 would match one of them if it were let through.
  if (voice == 0 || !_state->open) return -1;
  for (int ch = 0; ch < kChannels + kLoopChannels; ++ch) {
    if (_state->owner[static_cast<std::size_t>(ch)] == voice) return ch;
  }
  return -1;
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, float volume) {
  // A clip the device refuses cuts no sound that plays.
  if (_paused || !_state->open || clip.empty() || !_state->ChunkFor(clip)) return 0;
  int channel = -1;
  for (int ch = 0; ch < kChannels && channel < 0; ++ch) {
    if (!Mix_Playing(ch)) channel = ch;
  }
  // All 16 one-shot channels are busy, so the one started longest ago makes room.
  if (channel < 0) {
    channel = Mix_GroupOldest(kOneShotGroup);
    if (channel < 0 || channel >= kChannels) return 0;
    Mix_HaltChannel(channel);
  }
  return Start(channel, clip, volume, 0);
}

VoiceId SdlAudioBackend::PlayLoop(const AudioClip& clip, float volume) {
  if (_paused || !_state->open || clip.empty()) return 0;
  for (int ch = kChannels; ch < kChannels + kLoopChannels; ++ch) {
    if (!Mix_Playing(ch)) return Start(ch, clip, volume, -1);
  }
  return 0;
}

VoiceId SdlAudioBackend::Start(int channel, const AudioClip& clip, float volume, int loops) {
  Mix_Chunk* chunk = _state->ChunkFor(clip);
  if (!chunk) return 0;
  Mix_Volume(channel, MixVolume(volume));  // before it starts, so no loud first samples
  if (Mix_PlayChannel(channel, chunk, loops) < 0) return 0;
  const VoiceId id = NewVoiceId();
  // Replacing the owner retires the id of the channel's earlier sound, so a source still holding
  // that id cannot stop or change the new one.
  _state->owner[static_cast<std::size_t>(channel)] = id;
  return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  _state->owner[static_cast<std::size_t>(channel)] = 0;
}

void SdlAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  // A sound that ends by itself leaves its id in the owner table, so finding the channel is not
  // enough.
  return channel >= 0 && Mix_Playing(channel) != 0;  // a paused channel still plays
}

void SdlAudioBackend::SetPaused(bool paused) {
  // Kept on this side too, because Play and PlayLoop refuse new sounds by it.
  _paused = paused;
  if (!_state->open) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void SdlAudioBackend::SetMasterVolume(float volume) {
  if (_state->open) Mix_MasterVolume(MixVolume(volume));
}

void SdlAudioBackend::Shutdown() {
  // Makes a second call harmless: the destructor also runs this, and by then another backend may
  // have opened the device.
  if (!_state->open) return;
  _state->open = false;
  // The order matters: sounds halt before the chunks they read are freed, and chunks are freed
  // before the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [id, chunk] : _state->chunks) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  _state->chunks.clear();
  _state->owner.fill(0);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gDeviceOpen = false;
}

}  // namespace engine
