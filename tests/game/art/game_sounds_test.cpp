#include "game/art/game_sounds.h"

#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>

namespace game {
namespace {

int Peak(const engine::AudioClip& clip) {
  int peak = 0;
  for (std::int16_t s : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(GameSoundsTest, EverySoundIsShortSoftAudibleAndStartsAndEndsAtRest) {
  const engine::AudioClip* clips[] = {&GameSounds::GoalArrive(), &GameSounds::GoalComplete(),
                                      &GameSounds::CountdownTick(), &GameSounds::Win(),
                                      &GameSounds::Fail()};
  std::set<std::string> names;
  for (const engine::AudioClip* clip : clips) {
    SCOPED_TRACE(clip->name());
    names.insert(clip->name());
    ASSERT_FALSE(clip->empty());
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_LT(clip->length(), 1.6);
    EXPECT_GT(Peak(*clip), 8000) << "loud enough to hear";
    EXPECT_LT(Peak(*clip), 24000) << "soft: well below full scale";
    EXPECT_EQ(clip->samples().front(), 0);
    EXPECT_EQ(clip->samples().back(), 0);
  }
  EXPECT_EQ(names.size(), std::size(clips));
  EXPECT_EQ(&GameSounds::Win(), clips[3]) << "made once and kept";
}

TEST(GameSoundsTest, EveryPlaySoundIsShorterThanAPieceFallAudibleUnclippedAndStartsAtRest) {
  const engine::AudioClip* clips[] = {&GameSounds::Drop(),   &GameSounds::Burst(),
                                      &GameSounds::Coin(),   &GameSounds::Bomb(),
                                      &GameSounds::Hammer(), &GameSounds::Tap()};
  std::set<std::string> names;
  for (const engine::AudioClip* clip : clips) {
    SCOPED_TRACE(clip->name());
    names.insert(clip->name());
    ASSERT_FALSE(clip->empty());
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_LT(clip->length(), 0.6);

    int peak = 0;
    for (std::int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 8000) << "loud enough to hear";

    // The ends rise from and fall to silence (within 2% of full scale over the first and last
    // 0.1 ms): no click at either end.
    const auto& s = clip->samples();
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_LT(std::abs(s[i]), 656) << "sample " << i;
      EXPECT_LT(std::abs(s[s.size() - 1 - i]), 656) << "sample " << s.size() - 1 - i;
    }
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
  }
  EXPECT_EQ(names.size(), std::size(clips));
  EXPECT_EQ(&GameSounds::Coin(), clips[2]) << "made once and kept";
}

TEST(GameSoundsTest, TheMusicIsAGentleLoopWithoutASeam) {
  const engine::AudioClip& music = GameSounds::Music();
  EXPECT_EQ(music.name(), "music");
  EXPECT_GE(music.length(), 5);
  EXPECT_LE(music.length(), 60);
  EXPECT_LT(Peak(music), 24000);
  // Played over and over, the last sample leads into the first no harder than any two
  // neighbours inside the tune lead into each other: no click.
  const auto& s = music.samples();
  int largest = 0;
  for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.back() - s.front()), largest / 4);
  EXPECT_NE(s.front(), 0) << "the tune is already sounding where it starts again";
  EXPECT_EQ(&GameSounds::Music(), &music);
}

}  // namespace
}  // namespace game
