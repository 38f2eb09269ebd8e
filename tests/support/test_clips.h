#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

#include <string>

namespace test {

/// A plain named sine `seconds` long, for engine tests that need clips to play.
inline engine::AudioClip ToneClip(const std::string& name, double seconds, double hz = 440) {
  engine::Synth s(seconds);
  s.Tone(
      0.0, [hz](double) { return hz; }, [](double) { return 0.5; });
  return s.Finish(name, 0.002, 0.01, 0.5);
}

}  // namespace test
