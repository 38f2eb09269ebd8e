/*
 * Builds clips either from ready samples or from a function that draws them on first use. Copies
 * hold one shared block of samples, so a drawing made through one copy serves the others. Name,
 * channel count and length sit in each copy and are known before anything is drawn.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}
}  // namespace

AudioClip::AudioClip() : _samples(std::make_shared<Samples>()), _id(NextId()) {}

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _samples(std::make_shared<Samples>()), _id(NextId()) {
  if (channels != 1 && channels != 2) {
    Log::Error("audio clip \"" + _name + "\": channels is " + std::to_string(channels) +
               "; expected 1 or 2; the clip is empty");
    return;
  }
  // Only stereo can fail here, since every size divides by 1: 5 values would leave half a frame.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error("audio clip \"" + _name + "\": samples holds " + std::to_string(samples.size()) +
               " values, not a whole number of stereo frames; the clip is empty");
    return;
  }
  _channels = channels;
  _frames = static_cast<int>(samples.size()) / channels;
  _samples->values = std::move(samples);
}

AudioClip::AudioClip(std::string name, int frames, std::function<AudioClip()> draw)
    : _name(std::move(name)),
      _frames(std::max(frames, 0)),
      _samples(std::make_shared<Samples>(Samples{std::move(draw), {}})),
      _id(NextId()) {}

const std::vector<std::int16_t>& AudioClip::samples() const {
  static const std::vector<std::int16_t> kNone;
  if (!_samples) return kNone;  // moved from
  if (!_samples->draw) return _samples->values;
  AudioClip drawn = _samples->draw();
  // Clearing the function marks the samples as made, so later calls return at the check above, and
  // it releases whatever the function captured.
  _samples->draw = nullptr;
  if (drawn.channels() != 1 || drawn.frames() != _frames) {
    Log::Error("audio clip \"" + _name + "\": drawn " + std::to_string(drawn.frames()) +
               " frames of " + std::to_string(drawn.channels()) + " channels; expected " +
               std::to_string(_frames) + " mono frames");
  }
  _samples->values = std::move(drawn._samples->values);
  return _samples->values;
}

}  // namespace engine
