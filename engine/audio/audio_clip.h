#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A sound in memory: 16-bit signed PCM at 44100 Hz, mono or stereo (samples interleaved left,
/// right). A clip never changes after it is made; copies share its id, so a backend that
/// converts a clip once may reuse the conversion for every clip with that id.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  /// An empty mono clip.
  AudioClip();
  /// `channels` must be 1 or 2 and `samples` a whole number of frames; otherwise an error naming
  /// the clip is logged and the clip is empty.
  AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);

  const std::string& name() const { return _name; }
  int channels() const { return _channels; }
  /// Interleaved samples, channels() per frame.
  const std::vector<std::int16_t>& samples() const { return _samples; }
  /// Samples per channel.
  int frames() const { return static_cast<int>(_samples.size()) / _channels; }
  /// Seconds.
  double length() const { return static_cast<double>(frames()) / kSampleRate; }
  bool empty() const { return _samples.empty(); }
  /// Tells clips apart for caches: unique to each clip made, shared by its copies.
  std::uint64_t id() const { return _id; }

 private:
  std::string _name;
  int _channels = 1;
  std::vector<std::int16_t> _samples;
  std::uint64_t _id;
};

}  // namespace engine
