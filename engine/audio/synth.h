#pragma once

#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {

/// Draws a sound by code: sines and filtered noise added into a float buffer at
/// AudioClip::kSampleRate, then finished into a mono clip. Everything is plain arithmetic on
/// fixed seeds (no library random distributions), so a recipe gives the same clip everywhere.
///
/// A one-shot buffer (`Synth(seconds)`) drops what would sound past its end, and Finish fades
/// its ends. A loop buffer (`Synth::Loop(seconds)`) wraps a note that runs past its end round to
/// its start, so the clip played over and over sounds as one endless piece (FinishLoop): the last
/// sample leads into the first like any two neighbours.
class Synth {
 public:
  explicit Synth(double seconds) : Synth(seconds, false) {}
  static Synth Loop(double seconds) { return Synth(seconds, true); }
  /// A clip `seconds` long that `draw` draws into a new buffer of that length (a loop buffer
  /// when `loop`) and finishes, the first time its samples are wanted (see AudioClip).
  static AudioClip Recipe(std::string name, double seconds, AudioClip (*draw)(Synth&),
                          bool loop = false);
  /// Samples in a buffer `seconds` long.
  static std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
  }

  /// Samples in the buffer.
  std::size_t size() const { return _out.size(); }
  /// Seconds at sample `i`.
  static double Time(std::size_t i) { return static_cast<double>(i) / AudioClip::kSampleRate; }

  /// Adds a sine from `start` (s) to the buffer's end whose frequency (Hz) and amplitude follow
  /// functions of the time since `start`.
  template <class Freq, class Amp>
  void Tone(double start, Freq freq, Amp amp) {
    Tone(start, std::numeric_limits<double>::infinity(), freq, amp);
  }
  /// The same for `seconds` only: a note. In a loop buffer the note goes on from the start
  /// when it runs past the end (at most one loop long).
  template <class Freq, class Amp>
  void Tone(double start, double seconds, Freq freq, Amp amp) {
    double phase = 0;
    const std::size_t first = First(start);
    for (std::size_t k = 0, n = Count(first, seconds); k < n; ++k) {
      const double t = Time(first + k) - start;
      At(first + k) += std::sin(phase) * amp(t);
      phase += kTwoPi * freq(t) / AudioClip::kSampleRate;
    }
  }

  /// Adds a note at a fixed pitch, quicker to draw than an equal Tone: a sine of `hz` at `level`
  /// from `start` for `seconds`, rising linearly over `attack`, ringing down exponentially with
  /// time constant `ring` (infinity: held level), and falling to silence over its last
  /// `release` seconds (raised cosine). Wraps round in a loop buffer like a Tone.
  void Note(double start, double seconds, double hz, double level, double attack, double ring,
            double release);

  /// Adds white noise from `start` to the end through a one-pole low pass whose cutoff (Hz)
  /// follows a function of time; `highPass` subtracts that low pass instead, keeping the bright
  /// part. `seed` (not 0) picks the noise.
  template <class Cutoff, class Amp>
  void Noise(std::uint32_t seed, double start, Cutoff cutoff, Amp amp, bool highPass = false) {
    Noise(seed, start, std::numeric_limits<double>::infinity(), cutoff, amp, highPass);
  }
  /// The same for `seconds` only, wrapping round in a loop buffer like a note.
  template <class Cutoff, class Amp>
  void Noise(std::uint32_t seed, double start, double seconds, Cutoff cutoff, Amp amp,
             bool highPass = false) {
    std::uint32_t state = seed;
    double low = 0;
    const std::size_t first = First(start);
    for (std::size_t k = 0, n = Count(first, seconds); k < n; ++k) {
      const double t = Time(first + k) - start;
      state ^= state << 13;  // xorshift32
      state ^= state >> 17;
      state ^= state << 5;
      const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
      low += (1.0 - std::exp(-kTwoPi * cutoff(t) / AudioClip::kSampleRate)) * (white - low);
      At(first + k) += (highPass ? white - low : low) * amp(t);
    }
  }

  /// Fades the ends (raised cosine, seconds), scales the loudest sample to `peak` of full scale
  /// and rounds to 16 bits. The first and last samples are exactly zero.
  AudioClip Finish(std::string name, double fadeIn, double fadeOut, double peak);
  /// Scales the loudest sample to `peak` of full scale and rounds to 16 bits, with no fade: for
  /// a loop buffer, whose ends already meet.
  AudioClip FinishLoop(std::string name, double peak);

  /// Envelope pieces, `t` in seconds from the sound's start: a linear rise over `seconds`, and
  /// an exponential fall with time constant `seconds`.
  static double Attack(double t, double seconds) { return std::min(1.0, t / seconds); }
  static double Decay(double t, double seconds) { return std::exp(-t / seconds); }

 private:
  static constexpr double kTwoPi = 6.283185307179586;

  Synth(double seconds, bool loop) : _out(Frames(seconds), 0.0), _loop(loop) {}

  std::size_t First(double start) const {
    return std::min(_out.size(),
                    static_cast<std::size_t>(std::ceil(start * AudioClip::kSampleRate)));
  }
  // Samples a sound of `seconds` from sample `first` writes: up to the end, or up to one loop.
  std::size_t Count(std::size_t first, double seconds) const {
    const std::size_t room = _loop ? _out.size() : _out.size() - first;
    const double wanted = std::ceil(seconds * AudioClip::kSampleRate);
    return wanted < static_cast<double>(room) ? static_cast<std::size_t>(wanted) : room;
  }
  double& At(std::size_t i) { return _out[i < _out.size() ? i : i - _out.size()]; }
  AudioClip Rounded(std::string name, double peak) const;

  std::vector<double> _out;
  bool _loop;
};

}  // namespace engine
