#include "game/art/game_sounds.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

using engine::Synth;

constexpr auto Attack = &Synth::Attack;
constexpr auto Decay = &Synth::Decay;
constexpr double kPi = 3.141592653589793;

/// The frequency of a MIDI note (69 is A4, 440 Hz; 60 is middle C).
double Hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

/// 1 until `hold`, then a raised-cosine fall to exactly 0 over `release` seconds, so a note cut
/// at hold + release ends without a click.
double Gate(double t, double hold, double release) {
  if (t <= hold) return 1;
  const double x = (t - hold) / release;
  return x >= 1 ? 0 : 0.5 + 0.5 * std::cos(kPi * x);
}

/// A struck bell-like note `seconds` long: the fundamental dying away with time constant `ring`,
/// a quieter octave dying twice as fast, both fading out over the last fifth.
void Bell(Synth& s, double start, double f, double seconds, double ring, double level) {
  s.Note(start, seconds, f, level, 0.003, ring, seconds * 0.2);
  s.Note(start, seconds, 2 * f, 0.3 * level, 0.003, ring / 2, seconds * 0.2);
}

engine::AudioClip MakeDrop(Synth& s) {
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

engine::AudioClip MakeBurst(Synth& s) {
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

engine::AudioClip MakeCoin(Synth& s) {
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

engine::AudioClip MakeBomb(Synth& s) {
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

engine::AudioClip MakeHammer(Synth& s) {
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

engine::AudioClip MakePlaneLaunch(Synth& s) {
  // The whoosh: noise whose low pass opens from 400 Hz towards 3 kHz as it swells and fades.
  s.Noise(
      0x9A1E5u, 0.0, [](double t) { return 400 + 2600 * (1 - Decay(t, 0.12)); },
      [](double t) { return 1.2 * Attack(t, 0.06) * Decay(t, 0.12); });
  // The propeller: a low buzz speeding up, fluttering 38 times a second.
  s.Tone(
      0.0, [](double t) { return 140 + 160 * (1 - Decay(t, 0.15)); },
      [](double t) {
        return 0.25 * Attack(t, 0.03) * Decay(t, 0.1) * (0.6 + 0.4 * std::sin(2 * kPi * 38 * t));
      });
  return s.Finish("plane_launch", 0.004, 0.06, 0.6);
}

engine::AudioClip MakeBoosterReward(Synth& s) {
  // The flight: bright noise rising for 0.4 s and falling away as it lands.
  s.Noise(
      0x5EA1u, 0.0, [](double t) { return 300 + 3500 * Attack(t, 0.4); },
      [](double t) { return 0.9 * Attack(t, 0.3) * Gate(t, 0.3, 0.15); });
  // The landing: G6, then C7 ringing on.
  Bell(s, 0.38, Hz(91), 0.5, 0.12, 0.8);
  Bell(s, 0.46, Hz(96), 0.44, 0.2, 1.0);
  return s.Finish("booster_reward", 0.005, 0.1, 0.55);
}

engine::AudioClip MakeTap(Synth& s) {
  s.Tone(
      0.0, [](double) { return 1800.0; },
      [](double t) { return Attack(t, 0.001) * Decay(t, 0.007); });
  s.Tone(
      0.0, [](double) { return 900.0; },
      [](double t) { return 0.5 * Attack(t, 0.001) * Decay(t, 0.012); });
  return s.Finish("tap", 0.001, 0.01, 0.45);
}

engine::AudioClip MakeGoalArrive(Synth& s) {
  // A quick glide up a fifth (E6 to B6), like a drop landing in water.
  s.Tone(
      0.0, [](double t) { return 1318.5 + 660 * (1 - Decay(t, 0.025)); },
      [](double t) { return Attack(t, 0.002) * Decay(t, 0.05); });
  s.Tone(
      0.0, [](double t) { return 2 * (1318.5 + 660 * (1 - Decay(t, 0.025))); },
      [](double t) { return 0.15 * Attack(t, 0.002) * Decay(t, 0.025); });
  return s.Finish("goal", 0.002, 0.05, 0.45);
}

engine::AudioClip MakeGoalComplete(Synth& s) {
  const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int k = 0; k < 4; ++k) {
    Bell(s, 0.065 * k, Hz(notes[k]), 0.75 - 0.065 * k, k == 3 ? 0.25 : 0.12, k == 3 ? 0.8 : 1.0);
  }
  return s.Finish("goal_complete", 0.002, 0.1, 0.55);
}

engine::AudioClip MakeCountdownTick(Synth& s) {
  // A small wooden block: a low body, a brighter overtone and a tiny click of noise.
  s.Tone(
      0.0, [](double) { return 988.0; },
      [](double t) { return Attack(t, 0.001) * Decay(t, 0.04); });
  s.Tone(
      0.0, [](double) { return 2637.0; },
      [](double t) { return 0.2 * Attack(t, 0.001) * Decay(t, 0.012); });
  s.Noise(
      0x7A11u, 0.0, [](double) { return 4000.0; }, [](double t) { return 0.25 * Decay(t, 0.003); },
      /*highPass=*/true);
  return s.Finish("countdown_tick", 0.001, 0.04, 0.5);
}

engine::AudioClip MakeWin(Synth& s) {
  // C5 E5 G5 C6, then a C major chord that rings, with three high sparkles over it.
  const int run[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) Bell(s, 0.1 * k, Hz(run[k]), 0.35, 0.12, 0.8);
  for (int note : {72, 76, 79, 84}) Bell(s, 0.42, Hz(note), 1.05, 0.45, 0.45);
  const int sparkle[] = {96, 100, 103};  // C7 E7 G7
  for (int k = 0; k < 3; ++k) Bell(s, 0.5 + 0.08 * k, Hz(sparkle[k]), 0.5, 0.1, 0.18);
  return s.Finish("win", 0.002, 0.2, 0.6);
}

engine::AudioClip MakeFail(Synth& s) {
  // G4, E flat 4, C4: soft rounded notes, the last sagging a little as it fades.
  const int notes[] = {67, 63, 60};
  for (int k = 0; k < 3; ++k) {
    const double f = Hz(notes[k]);
    const bool last = k == 2;
    const double seconds = last ? 0.69 : 0.3;
    const auto pitch = [f, last](double t) { return last ? f * (1 - 0.03 * Attack(t, 0.6)) : f; };
    const auto amp = [=](double t) {
      return Attack(t, 0.02) * Decay(t, last ? 0.3 : 0.16) * Gate(t, seconds * 0.7, seconds * 0.3);
    };
    s.Tone(0.18 * k, seconds, pitch, amp);
    s.Tone(
        0.18 * k, seconds, [pitch](double t) { return 2 * pitch(t); },
        [amp](double t) { return 0.2 * amp(t); });
  }
  return s.Finish("fail", 0.005, 0.1, 0.5);
}

// ---- the music ----

constexpr double kBeat = 60.0 / 96;
constexpr int kBars = 8;
constexpr double kBar = 4 * kBeat;

constexpr double kHeld = std::numeric_limits<double>::infinity();

/// A soft pad note held `beats` beats: two slightly detuned sines with a faint octave, swelling
/// in and fading out after the hold (into the next bar, or round to the start).
void Pad(Synth& s, double start, int note, double beats, double level) {
  const double f = Hz(note), release = 0.6, seconds = beats * kBeat + release;
  for (double detune : {-0.7, 0.7})
    s.Note(start, seconds, f + detune, 0.5 * level, 0.35, kHeld, release);
  s.Note(start, seconds, 2 * f, 0.08 * level, 0.35, kHeld, release);
}

/// A plucked melody note, kalimba-like: a quick attack, a ring of about a third of a second and
/// a quiet third partial that dies first.
void Pluck(Synth& s, double start, int note, double level) {
  const double f = Hz(note);
  s.Note(start, 0.9, f, level, 0.004, 0.32, 0.2);
  s.Note(start, 0.9, 3 * f, 0.12 * level, 0.004, 0.06, 0.2);
}

/// A round bass note two beats long, with a soft thump of its octave at the start.
void Bass(Synth& s, double start, int note, double level) {
  const double f = Hz(note), seconds = 2 * kBeat;
  s.Note(start, seconds, f, level, 0.01, 0.7, 0.15);
  s.Note(start, seconds, 2 * f, 0.25 * level, 0.01, 0.15, 0.15);
}

engine::AudioClip MakeMusic(Synth& s) {
  // Cmaj7 Am7 Fmaj7 G | Cmaj7 Em7 Fmaj7 G, voiced around middle C.
  struct Chord {
    int root;
    int tones[4];
  };
  const Chord chords[kBars] = {{48, {60, 64, 67, 71}}, {45, {57, 60, 64, 67}},
                               {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 67}},
                               {48, {60, 64, 67, 71}}, {40, {52, 55, 59, 62}},
                               {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 67}}};
  for (int bar = 0; bar < kBars; ++bar) {
    const double at = bar * kBar;
    for (int tone : chords[bar].tones) Pad(s, at, tone, 4, 0.1);
    Bass(s, at, chords[bar].root, 0.32);
    Bass(s, at + 2 * kBeat, chords[bar].root, 0.24);
  }
  // The melody, as (beat from the start, note); it turns back to its first note at the end.
  struct Note {
    double beat;
    int note;
  };
  const Note melody[] = {
      {0, 76},  {1, 79},    {1.5, 81}, {2, 79},    {3, 76},   // C
      {4, 76},  {5, 81},    {6, 84},   {7, 81},               // Am
      {8, 81},  {9, 79},    {9.5, 77}, {10, 76},   {11, 72},  // F
      {12, 74}, {13, 79},   {14, 71},  {14.5, 74}, {15, 79},  // G
      {16, 79}, {16.5, 76}, {17, 72},  {18, 76},   {19, 79},  // C
      {20, 79}, {21, 83},   {22, 79},  {23, 76},              // Em
      {24, 77}, {25, 81},   {26, 84},  {27, 81},              // F
      {28, 79}, {29, 74},   {30, 71},  {31, 74},              // G
  };
  for (const Note& n : melody) Pluck(s, n.beat * kBeat, n.note, 0.3);
  return s.FinishLoop("music", 0.6);
}

}  // namespace

const engine::AudioClip& GameSounds::Drop() {
  static const engine::AudioClip clip = Synth::Recipe("drop", 0.36, MakeDrop);
  return clip;
}
const engine::AudioClip& GameSounds::Burst() {
  static const engine::AudioClip clip = Synth::Recipe("burst", 0.45, MakeBurst);
  return clip;
}
const engine::AudioClip& GameSounds::Coin() {
  static const engine::AudioClip clip = Synth::Recipe("coin", 0.5, MakeCoin);
  return clip;
}
const engine::AudioClip& GameSounds::Bomb() {
  static const engine::AudioClip clip = Synth::Recipe("bomb", 0.58, MakeBomb);
  return clip;
}
const engine::AudioClip& GameSounds::Hammer() {
  static const engine::AudioClip clip = Synth::Recipe("hammer", 0.2, MakeHammer);
  return clip;
}
const engine::AudioClip& GameSounds::PlaneLaunch() {
  static const engine::AudioClip clip = Synth::Recipe("plane_launch", 0.42, MakePlaneLaunch);
  return clip;
}
const engine::AudioClip& GameSounds::BoosterReward() {
  static const engine::AudioClip clip = Synth::Recipe("booster_reward", 0.9, MakeBoosterReward);
  return clip;
}
const engine::AudioClip& GameSounds::Tap() {
  static const engine::AudioClip clip = Synth::Recipe("tap", 0.05, MakeTap);
  return clip;
}
const engine::AudioClip& GameSounds::GoalArrive() {
  static const engine::AudioClip clip = Synth::Recipe("goal", 0.2, MakeGoalArrive);
  return clip;
}
const engine::AudioClip& GameSounds::GoalComplete() {
  static const engine::AudioClip clip = Synth::Recipe("goal_complete", 0.75, MakeGoalComplete);
  return clip;
}
const engine::AudioClip& GameSounds::CountdownTick() {
  static const engine::AudioClip clip = Synth::Recipe("countdown_tick", 0.16, MakeCountdownTick);
  return clip;
}
const engine::AudioClip& GameSounds::Win() {
  static const engine::AudioClip clip = Synth::Recipe("win", 1.5, MakeWin);
  return clip;
}
const engine::AudioClip& GameSounds::Fail() {
  static const engine::AudioClip clip = Synth::Recipe("fail", 1.05, MakeFail);
  return clip;
}
const engine::AudioClip& GameSounds::Music() {
  static const engine::AudioClip clip = Synth::Recipe("music", kBars * kBar, MakeMusic, true);
  return clip;
}

}  // namespace game
