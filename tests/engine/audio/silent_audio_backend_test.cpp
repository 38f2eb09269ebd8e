/*
 * Plays thousands of clips on a silent backend to show that its play record stays bounded while
 * its counts per clip name stay complete, and that clearing both leaves running sounds alone.
 */
#include "engine/audio/silent_audio_backend.h"

#include "engine/audio/audio_clip.h"
#include "tests/support/engine_test.h"
#include "tests/support/test_clips.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class SilentAudioBackendTest : public test::EngineTest {
 protected:
  SilentAudioBackend backend;
  const AudioClip drop = test::ToneClip("drop", 0.36);
  const AudioClip coin = test::ToneClip("coin", 0.5);
};

TEST_F(SilentAudioBackendTest, ItsRecordKeepsTheLatestPlaysAndACountAClipHoweverLongItPlays) {
  constexpr int kPlays = 3000;  // some minutes of a busy game
  VoiceId last = 0;
  for (int i = 0; i < kPlays; ++i) {
    // Each i divisible by 3 plays a coin: 1000 of the 3000 plays, leaving 2000 drops.
    last = backend.Play(i % 3 == 0 ? coin : drop, 1);
    ASSERT_NE(last, 0u);
    driver.RunFrame();
  }
  // Asserted rather than expected, because back() below needs a record that is not empty.
  ASSERT_EQ(backend.plays().size(), SilentAudioBackend::kKeptPlays);
  EXPECT_EQ(backend.plays().back().voice, last) << "the latest play is kept";
  EXPECT_EQ(backend.plays().back().clip, "drop");  // play 2999; every third is a coin
  for (std::size_t i = 1; i < backend.plays().size(); ++i) {
    EXPECT_LT(backend.plays()[i - 1].voice, backend.plays()[i].voice) << "oldest first";
  }
  EXPECT_EQ(backend.PlayCount("coin"), kPlays / 3);
  EXPECT_EQ(backend.PlayCount("drop"), kPlays - kPlays / 3);
  EXPECT_EQ(backend.PlayCount("tap"), 0);
  // Only one frame has passed since this drop began, so it is still sounding, which the check
  // after ClearPlays relies on.
  EXPECT_TRUE(backend.IsPlaying(last));

  backend.ClearPlays();
  EXPECT_TRUE(backend.plays().empty());
  EXPECT_EQ(backend.PlayCount("coin"), 0);
  EXPECT_TRUE(backend.IsPlaying(last)) << "forgetting the record stops nothing";
}

}  // namespace
}  // namespace engine
