#pragma once

#include <cstdint>

namespace engine {

/// A source of random numbers; the game draws from its engine's (`EngineContext::random()`).
/// Same seed, same sequence, on every machine (the distributions are written here rather than
/// taken from the standard library, whose results differ between implementations).
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  /// An integer in [min, max): the upper bound is excluded. Returns min when max <= min.
  int Range(int min, int max);
  /// A float in [min, max]: both bounds included.
  float Range(float min, float max);
  /// A uniform float in [0, 1].
  float Value();
  /// A roll: an integer from 0 to 100, both included (a roll below p has the chance p in 101).
  int Roll() { return Range(0, 101); }

 private:
  std::uint64_t Next();
  std::uint64_t _state[4];
};

}  // namespace engine
