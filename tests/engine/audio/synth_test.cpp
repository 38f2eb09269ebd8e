/*
 * Renders short sounds to clips and measures the samples they hold, so the checks rest on loudness
 * over time and on the difference between neighbouring samples. One test renders the same 440 Hz
 * sound by two routes and compares the clips; the other gives the same notes to a looping and a
 * one-shot buffer. In both, sounds are added to a Synth first and a finishing call then turns it
 * into an AudioClip.
 */
#include "engine/audio/synth.h"

#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

constexpr int kRate = AudioClip::kSampleRate;

// Times are in seconds, with the sample at from included and the one at to left out, so an empty
// span gives 0. The span must lie within the clip, as the index is not checked.
int Loudest(const AudioClip& clip, double from, double to) {
  int peak = 0;
  for (int i = static_cast<int>(from * kRate); i < static_cast<int>(to * kRate); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(clip.samples()[static_cast<std::size_t>(i)])));
  }
  return peak;
}

int LargestStep(const AudioClip& clip) {
  const auto& s = clip.samples();
  int step = 0;
  for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

TEST(SynthTest, ANoteSoundsLikeTheEqualToneWithItsReleaseEndingInSilence) {
  // 440 Hz from 0.1 s for 0.5 s: 10 ms rise, 0.2 s ring, the last 0.1 s falling away.
  const auto gate = [](double t) {
    return t < 0.4 ? 1.0 : 0.5 + 0.5 * std::cos(3.141592653589793 * (t - 0.4) / 0.1);
  };
  Synth tone(0.8), note(0.8);
  tone.Tone(
      0.1, 0.5, [](double) { return 440.0; },
      [&](double t) { return Synth::Attack(t, 0.01) * Synth::Decay(t, 0.2) * gate(t); });
  note.Note(0.1, 0.5, 440, 1, 0.01, 0.2, 0.1);
  const AudioClip a = tone.Finish("tone", 0.001, 0.001, 0.8);
  const AudioClip b = note.Finish("note", 0.001, 0.001, 0.8);
  // The loop below indexes b by a's size, so a difference in length has to stop the test here.
  ASSERT_EQ(a.frames(), b.frames());
  int worst = 0;
  for (std::size_t i = 0; i < a.samples().size(); ++i) {
    worst = std::max(worst, std::abs(a.samples()[i] - b.samples()[i]));
  }
  EXPECT_LT(worst, 120) << "within 0.4% of full scale";
  EXPECT_GT(Loudest(b, 0.1, 0.2), 20000);
  EXPECT_LT(Loudest(b, 0.595, 0.6), 40) << "the release ends at rest";
  EXPECT_EQ(Loudest(b, 0.6, 0.8), 0);
  EXPECT_EQ(Loudest(b, 0, 0.1), 0);
}

TEST(SynthTest, ALoopBufferWrapsWhatRunsPastItsEndRoundToItsStart) {
  const auto wrapped = [](Synth s) {
    // Starting at 0.9 s in a 1 s buffer, the note runs to 1.2 s and the tone below to 1.15 s.
    // Wrapped round, they fill the start up to 0.2 s, which is why silence is expected from 0.25 s
    // on.
    s.Note(0.9, 0.3, 523.25, 1, 0.005, std::numeric_limits<double>::infinity(), 0.05);
    s.Tone(
        0.95, 0.2, [](double) { return 659.0; }, [](double t) { return Synth::Attack(t, 0.02); });
    return s;
  };
  const AudioClip loop = wrapped(Synth::Loop(1.0)).FinishLoop("loop", 0.6);
  const AudioClip once = wrapped(Synth(1.0)).Finish("once", 0.001, 0.001, 0.6);
  EXPECT_EQ(loop.frames(), kRate);
  EXPECT_GT(Loudest(loop, 0.0, 0.15), 5000) << "the notes go on at the start";
  EXPECT_EQ(Loudest(once, 0.0, 0.85), 0) << "a one-shot buffer drops them";
  EXPECT_EQ(Loudest(loop, 0.25, 0.85), 0) << "no longer than they are";
  // Played over and over, the last sample leads into the first as smoothly as neighbours do.
  EXPECT_LE(std::abs(loop.samples().back() - loop.samples().front()), LargestStep(loop));
}

}  // namespace
}  // namespace engine
