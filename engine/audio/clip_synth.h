#pragma once

#include "engine/audio/audio_clip.h"

namespace engine {

/// The game's sounds, made by code (there are no sound files). Each is mono, shorter than 0.6 s,
/// fades in and out so it starts and ends without a click, peaks below full scale, and is the
/// same on every run. Each clip is made on its first call and kept for the program's
/// life, so the reference stays valid and backends convert it once. Safe to call from any thread.
class ClipSynth {
 public:
  ClipSynth() = delete;

  /// A piece let go: soft low thud under a short whoosh. "drop"
  static const AudioClip& Drop();
  /// Rings bursting: a bright pop with a short rising sparkle. "burst"
  static const AudioClip& Burst();
  /// A coin or reward: two-tone chime, the second tone higher and ringing. "coin"
  static const AudioClip& Coin();
  /// The bomb booster: a noise burst over a low boom, decaying. "bomb"
  static const AudioClip& Bomb();
  /// The hammer booster: a hard wooden knock. "hammer"
  static const AudioClip& Hammer();
  /// A button: a short soft click. "tap"
  static const AudioClip& Tap();
};

}  // namespace engine
