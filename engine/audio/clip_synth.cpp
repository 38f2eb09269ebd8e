#include "engine/audio/clip_synth.h"

#include "engine/audio/synth.h"

namespace engine {

namespace {

constexpr auto Attack = &Synth::Attack;
constexpr auto Decay = &Synth::Decay;

AudioClip MakeDrop() {
  Synth s(0.36);
  // The thud: a low sine falling from 150 Hz towards 55 Hz.
  s.Tone(
      0.02, [](double t) { return 55 + 95 * Decay(t, 0.05); },
      [](double t) { return Attack(t, 0.006) * Decay(t, 0.09); });
  // The whoosh: dark noise swelling in and out around the impact.
  s.Noise(
      0x1234567u, 0.0, [](double t) { return 250 + 500 * Decay(t, 0.08); },
      [](double t) { return 0.9 * Attack(t, 0.03) * Decay(t, 0.06); });
  return s.Finish("drop", 0.003, 0.04, 0.7);
}

AudioClip MakeBurst() {
  Synth s(0.45);
  // The pop: a quick downward chirp with a bright tick on top.
  s.Tone(
      0.0, [](double t) { return 500 + 700 * Decay(t, 0.012); },
      [](double t) { return Attack(t, 0.002) * Decay(t, 0.03); });
  s.Noise(
      0xBEEF01u, 0.0, [](double) { return 3000.0; }, [](double t) { return 0.5 * Decay(t, 0.006); },
      /*highPass=*/true);
  // The sparkle: four rising high notes (E7 G7 A7 C8), each a short ping.
  const double notes[] = {2637.0, 3136.0, 3520.0, 4186.0};
  for (int k = 0; k < 4; ++k) {
    const double f = notes[k];
    s.Tone(
        0.05 + 0.045 * k, [f](double) { return f; },
        [](double t) { return 0.22 * Attack(t, 0.002) * Decay(t, 0.05); });
  }
  return s.Finish("burst", 0.002, 0.05, 0.7);
}

AudioClip MakeCoin() {
  Synth s(0.5);
  // B5 then E6, each with a soft octave partial; the second rings on.
  auto chime = [&s](double start, double f, double length, double ring) {
    s.Tone(
        start, [f](double) { return f; },
        [=](double t) {
          const double gate = t < length ? 1.0 : Decay(t - length, 0.01);
          return Attack(t, 0.002) * Decay(t, ring) * gate;
        });
    s.Tone(
        start, [f](double) { return 2 * f; },
        [=](double t) {
          const double gate = t < length ? 1.0 : Decay(t - length, 0.01);
          return 0.25 * Attack(t, 0.002) * Decay(t, ring * 0.5) * gate;
        });
  };
  chime(0.0, 987.77, 0.085, 0.08);
  chime(0.08, 1318.51, 1.0, 0.14);
  return s.Finish("coin", 0.002, 0.06, 0.6);
}

AudioClip MakeBomb() {
  Synth s(0.58);
  // The boom: a deep sine sliding from 75 Hz to 38 Hz.
  s.Tone(
      0.0, [](double t) { return 38 + 37 * Decay(t, 0.12); },
      [](double t) { return Attack(t, 0.004) * Decay(t, 0.16); });
  // The blast: bright noise darkening fast, then a low rumble that lingers.
  s.Noise(
      0xB0B0B0u, 0.0, [](double t) { return 300 + 2500 * Decay(t, 0.05); },
      [](double t) { return 1.2 * Attack(t, 0.002) * Decay(t, 0.07); });
  s.Noise(
      0x5EED5u, 0.0, [](double) { return 160.0; },
      [](double t) { return 2.0 * Attack(t, 0.01) * Decay(t, 0.15); });
  return s.Finish("bomb", 0.002, 0.08, 0.85);
}

AudioClip MakeHammer() {
  Synth s(0.2);
  // A wooden body (two short resonances) struck by a hard click.
  s.Tone(
      0.0, [](double) { return 180.0; },
      [](double t) { return Attack(t, 0.001) * Decay(t, 0.035); });
  s.Tone(
      0.0, [](double) { return 430.0; },
      [](double t) { return 0.6 * Attack(t, 0.001) * Decay(t, 0.02); });
  s.Noise(
      0xC0FFEEu, 0.0, [](double) { return 1500.0; }, [](double t) { return 0.9 * Decay(t, 0.005); },
      /*highPass=*/true);
  return s.Finish("hammer", 0.001, 0.03, 0.8);
}

AudioClip MakeTap() {
  Synth s(0.05);
  s.Tone(
      0.0, [](double) { return 1800.0; },
      [](double t) { return Attack(t, 0.001) * Decay(t, 0.007); });
  s.Tone(
      0.0, [](double) { return 900.0; },
      [](double t) { return 0.5 * Attack(t, 0.001) * Decay(t, 0.012); });
  return s.Finish("tap", 0.001, 0.01, 0.45);
}

}  // namespace

const AudioClip& ClipSynth::Drop() {
  static const AudioClip clip = MakeDrop();
  return clip;
}
const AudioClip& ClipSynth::Burst() {
  static const AudioClip clip = MakeBurst();
  return clip;
}
const AudioClip& ClipSynth::Coin() {
  static const AudioClip clip = MakeCoin();
  return clip;
}
const AudioClip& ClipSynth::Bomb() {
  static const AudioClip clip = MakeBomb();
  return clip;
}
const AudioClip& ClipSynth::Hammer() {
  static const AudioClip clip = MakeHammer();
  return clip;
}
const AudioClip& ClipSynth::Tap() {
  static const AudioClip clip = MakeTap();
  return clip;
}

}  // namespace engine
