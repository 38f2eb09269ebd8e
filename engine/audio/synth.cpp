#include "engine/audio/synth.h"

#include "engine/core/math.h"

namespace engine {

namespace {

// An angle growing by a fixed step a sample, read as sine or cosine block by block: inside a
// block each sample comes from the block's start angle and a table of offsets, so no sample
// waits on the one before it and no sample calls std::sin.
constexpr std::size_t kBlock = 64;

struct Rotor {
  double cosK[kBlock], sinK[kBlock];
  double cosBlock, sinBlock;
  double c = 1, s = 0;  // of the current block's start angle
  int blocks = 0;

  explicit Rotor(double step) {
    for (std::size_t k = 0; k < kBlock; ++k) {
      cosK[k] = std::cos(step * static_cast<double>(k));
      sinK[k] = std::sin(step * static_cast<double>(k));
    }
    cosBlock = std::cos(step * kBlock);
    sinBlock = std::sin(step * kBlock);
  }
  double Sin(std::size_t k) const { return s * cosK[k] + c * sinK[k]; }
  double Cos(std::size_t k) const { return c * cosK[k] - s * sinK[k]; }
  void NextBlock() {
    const double nc = c * cosBlock - s * sinBlock;
    s = s * cosBlock + c * sinBlock;
    c = nc;
    if (++blocks % 64 == 0) {  // rounding drifts the length; set it back to 1
      const double length = std::sqrt(c * c + s * s);
      c /= length;
      s /= length;
    }
  }
};

}  // namespace

void Synth::Note(double start, double seconds, double hz, double level, double attack, double ring,
                 double release) {
  const std::size_t first = First(start);
  const std::size_t n = Count(first, seconds);
  if (n == 0) return;
  const double rate = AudioClip::kSampleRate;
  const double offset = Time(first) - start;  // a start between samples
  Rotor tone(kTwoPi * hz / rate);
  tone.c = std::cos(kTwoPi * hz * offset);
  tone.s = std::sin(kTwoPi * hz * offset);
  // The ring falls by a constant factor a sample; within a block, by its powers.
  const double ringFactor = std::isinf(ring) ? 1.0 : std::exp(-1.0 / (ring * rate));
  double ringK[kBlock];
  for (std::size_t k = 0; k < kBlock; ++k) ringK[k] = std::pow(ringFactor, static_cast<double>(k));
  const double ringBlock = std::pow(ringFactor, static_cast<double>(kBlock));
  double ringing = level;
  // The release turns an angle from 0 to pi over its samples, the last one at pi: silence. Its
  // rotor starts with the block that holds the release's first sample, wound back to it.
  const std::size_t releaseCount =
      std::min(n, static_cast<std::size_t>(std::max(0.0, release) * rate));
  const std::size_t releaseFrom = n - releaseCount;
  const std::size_t releaseBlock = releaseFrom / kBlock * kBlock;
  const double fallStep =
      0.5 * kTwoPi / static_cast<double>(std::max<std::size_t>(2, releaseCount) - 1);
  Rotor fall(fallStep);
  const double back = -static_cast<double>(releaseFrom - releaseBlock) * fallStep;
  fall.c = std::cos(back);
  fall.s = std::sin(back);

  const double dt = 1.0 / rate;
  const std::size_t attackEnd = attack > 0 ? static_cast<std::size_t>(attack * rate) + 1 : 0;
  double sound[kBlock];  // the block's samples
  for (std::size_t block = 0; block < n; block += kBlock) {
    const std::size_t m = std::min(kBlock, n - block);
    for (std::size_t k = 0; k < m; ++k) sound[k] = ringing * ringK[k] * tone.Sin(k);
    if (block < attackEnd) {
      for (std::size_t k = 0; k < m; ++k) {
        sound[k] *= std::min(1.0, (offset + static_cast<double>(block + k) * dt) / attack);
      }
    }
    if (block + m > releaseFrom) {
      for (std::size_t k = releaseFrom > block ? releaseFrom - block : 0; k < m; ++k) {
        sound[k] *= 0.5 + 0.5 * fall.Cos(k);
      }
      fall.NextBlock();
    }
    for (std::size_t k = 0; k < m; ++k) At(first + block + k) += sound[k];
    tone.NextBlock();
    ringing *= ringBlock;
  }
}

AudioClip Synth::Recipe(std::string name, double seconds, AudioClip (*draw)(Synth&), bool loop) {
  return AudioClip(std::move(name), static_cast<int>(Frames(seconds)), [seconds, draw, loop] {
    Synth s(seconds, loop);
    return draw(s);
  });
}

AudioClip Synth::Finish(std::string name, double fadeIn, double fadeOut, double peak) {
  const std::size_t n = _out.size();
  const auto fade = [](double x) { return 0.5 - 0.5 * std::cos(kPi * std::clamp(x, 0.0, 1.0)); };
  for (std::size_t i = 0; i < n; ++i) {
    const double t = Time(i);
    const double left = Time(n - 1 - i);
    _out[i] *= fade(t / fadeIn) * fade(left / fadeOut);
  }
  return Rounded(std::move(name), peak);
}

AudioClip Synth::FinishLoop(std::string name, double peak) {
  return Rounded(std::move(name), peak);
}

AudioClip Synth::Rounded(std::string name, double peak) const {
  double loudest = 0;
  for (double s : _out) loudest = std::max(loudest, std::fabs(s));
  const double gain = loudest > 0 ? peak * 32767.0 / loudest : 0.0;
  std::vector<std::int16_t> samples(_out.size());
  for (std::size_t i = 0; i < _out.size(); ++i) {
    samples[i] =
        static_cast<std::int16_t>(std::clamp(std::lround(_out[i] * gain), -32000L, 32000L));
  }
  return AudioClip(std::move(name), 1, std::move(samples));
}

}  // namespace engine
