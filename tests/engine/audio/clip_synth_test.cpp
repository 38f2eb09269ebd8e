/*
 * Checks the built-in synthesized clips for what makes them usable as game sounds: mono, under 0.6
 * s, loud enough, below full scale and silent at both ends. It also checks that their names differ
 * and that asking for a clip again returns the same object.
 */
#include "engine/audio/clip_synth.h"

#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ClipSynthTest, EveryClipIsShortAudibleUnclippedAndStartsAndEndsAtRest) {
  // The order matters at the end of the test, where index 2 must be the coin.
  const AudioClip* clips[] = {&ClipSynth::Drop(), &ClipSynth::Burst(),  &ClipSynth::Coin(),
                              &ClipSynth::Bomb(), &ClipSynth::Hammer(), &ClipSynth::Tap()};
  std::set<std::string> names;
  for (const AudioClip* clip : clips) {
    SCOPED_TRACE(clip->name());
    names.insert(clip->name());
    ASSERT_FALSE(clip->empty());
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_LT(clip->length(), 0.6);

    int peak = 0;
    // Widened to int before the absolute value, so a sample of -32768 counts as 32768 and fails
    // the full-scale check below, just as 32767 does.
    for (std::int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 8000) << "loud enough to hear";

    // The ends rise from and fall to silence (within 2% of full scale over the first and last
    // 0.1 ms): no click at either end.
    const auto& s = clip->samples();
    // The bound 656 is 2% of 32768, rounded up from 655.36. Counting i from both ends covers the
    // first and last four samples; the exact zeros are checked separately below.
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_LT(std::abs(s[i]), 656) << "sample " << i;
      EXPECT_LT(std::abs(s[s.size() - 1 - i]), 656) << "sample " << s.size() - 1 - i;
    }
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
  }
  // The set drops duplicates, so a name used twice makes it smaller than the array.
  EXPECT_EQ(names.size(), std::size(clips));
  EXPECT_EQ(&ClipSynth::Coin(), clips[2]) << "made once and kept";
}

TEST(AudioClipTest, ClipsThatAreNotMonoOrStereoFramesAreEmpty) {
  EXPECT_TRUE(AudioClip("six", 6, std::vector<std::int16_t>(12)).empty());
  EXPECT_TRUE(AudioClip("odd", 2, std::vector<std::int16_t>(3)).empty());
  const AudioClip stereo("stereo", 2, std::vector<std::int16_t>(AudioClip::kSampleRate * 2));
  EXPECT_DOUBLE_EQ(stereo.length(), 1.0);
  EXPECT_EQ(AudioClip(stereo).id(), stereo.id());
}

}  // namespace
}  // namespace engine
