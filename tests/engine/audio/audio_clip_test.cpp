/*
 * Checks which sample layouts count as empty, how length follows from frames, and that a clip
 * built from a function calls it late, once for all its copies, and logs a length that differs
 * from the one promised.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/silent_audio_backend.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

TEST(AudioClipTest, ClipsThatAreNotMonoOrStereoFramesAreEmpty) {
  // Twelve samples divide evenly into six channels, so the channel count alone makes this clip
  // empty. The next one has a valid count, but three samples leave half a stereo frame.
  EXPECT_TRUE(AudioClip("six", 6, std::vector<std::int16_t>(12)).empty());
  EXPECT_TRUE(AudioClip("odd", 2, std::vector<std::int16_t>(3)).empty());
  const AudioClip stereo("stereo", 2, std::vector<std::int16_t>(AudioClip::kSampleRate * 2));
  EXPECT_DOUBLE_EQ(stereo.length(), 1.0);
  EXPECT_EQ(AudioClip(stereo).id(), stereo.id());
}

TEST(AudioClipTest, ADrawnClipMakesItsSamplesOnlyWhenTheyAreWantedAndOnce) {
  int draws = 0;
  // The length comes from the frame count given here, so asking for it draws nothing.
  const AudioClip clip("chime", AudioClip::kSampleRate / 2, [&draws] {
    ++draws;
    return AudioClip("chime", 1, std::vector<std::int16_t>(AudioClip::kSampleRate / 2, 7));
  });
  EXPECT_DOUBLE_EQ(clip.length(), 0.5);
  EXPECT_FALSE(clip.empty());
  // Playing it where nothing sounds asks for no samples.
  SilentAudioBackend silent;
  EXPECT_NE(silent.Play(clip, 1), 0u);
  EXPECT_EQ(draws, 0);

  const AudioClip copy = clip;
  EXPECT_EQ(copy.samples().size(), AudioClip::kSampleRate / 2u);
  EXPECT_EQ(clip.samples()[0], 7) << "copies share the samples drawn";
  EXPECT_EQ(draws, 1);
}

TEST(AudioClipTest, ADrawnClipOfAnotherLengthThanSaidIsAnError) {
  test::LogCapture log(LogLevel::Error);
  const AudioClip clip("knock", 100,
                       [] { return AudioClip("knock", 1, std::vector<std::int16_t>(90)); });
  // The 90 drawn frames are kept, neither padded to 100 nor thrown away.
  EXPECT_EQ(clip.samples().size(), 90u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0],
            "audio clip \"knock\": drawn 90 frames of 1 channels; expected 100 mono frames");
}

}  // namespace
}  // namespace engine
