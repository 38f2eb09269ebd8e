#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound in memory: 16-bit signed PCM at 44100 Hz, mono or stereo (samples interleaved left,
/// right). A clip never changes after it is made; copies share its id (and its samples), so a
/// backend that converts a clip once may reuse the conversion for every clip with that id.
/// Main thread only.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  /// An empty mono clip.
  AudioClip();
  /// `channels` must be 1 or 2 and `samples` a whole number of frames; otherwise an error naming
  /// the clip is logged and the clip is empty.
  AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);
  /// A mono clip `frames` long whose samples `draw` makes the first time they are wanted (by a
  /// backend that plays them): a silent run never pays for them, and the length is known all
  /// along. `draw` must make a mono clip of `frames`; another is logged as an error naming the
  /// clip, and its samples are taken as they are.
  AudioClip(std::string name, int frames, std::function<AudioClip()> draw);

  const std::string& name() const { return _name; }
  int channels() const { return _channels; }
  /// Interleaved samples, channels() per frame; made now if they were not yet.
  const std::vector<std::int16_t>& samples() const;
  /// Samples per channel.
  int frames() const { return _frames; }
  /// Seconds.
  double length() const { return static_cast<double>(frames()) / kSampleRate; }
  bool empty() const { return _frames == 0; }
  /// Tells clips apart for caches: unique to each clip made, shared by its copies.
  std::uint64_t id() const { return _id; }

 private:
  struct Samples {
    std::function<AudioClip()> draw;  ///< empty once drawn
    std::vector<std::int16_t> values;
  };

  std::string _name;
  int _channels = 1;
  int _frames = 0;
  std::shared_ptr<Samples> _samples;
  std::uint64_t _id;
};

}  // namespace engine
