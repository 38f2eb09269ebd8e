#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

#include <atomic>

namespace engine {

namespace {
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}
}  // namespace

AudioClip::AudioClip() : _id(NextId()) {}

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _id(NextId()) {
  if (channels != 1 && channels != 2) {
    Log::Error("audio clip \"" + _name + "\": channels is " + std::to_string(channels) +
               "; expected 1 or 2; the clip is empty");
    return;
  }
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error("audio clip \"" + _name + "\": samples holds " + std::to_string(samples.size()) +
               " values, not a whole number of stereo frames; the clip is empty");
    return;
  }
  _channels = channels;
  _samples = std::move(samples);
}

}  // namespace engine
