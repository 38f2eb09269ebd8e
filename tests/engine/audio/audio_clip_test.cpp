#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

TEST(AudioClipTest, ClipsThatAreNotMonoOrStereoFramesAreEmpty) {
  EXPECT_TRUE(AudioClip("six", 6, std::vector<std::int16_t>(12)).empty());
  EXPECT_TRUE(AudioClip("odd", 2, std::vector<std::int16_t>(3)).empty());
  const AudioClip stereo("stereo", 2, std::vector<std::int16_t>(AudioClip::kSampleRate * 2));
  EXPECT_DOUBLE_EQ(stereo.length(), 1.0);
  EXPECT_EQ(AudioClip(stereo).id(), stereo.id());
}

}  // namespace
}  // namespace engine
