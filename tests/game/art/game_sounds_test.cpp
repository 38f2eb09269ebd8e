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

TEST(GameSoundsTest, EverySoundIsShortAudibleUnclippedAndStartsAndEndsAtRest) {
  struct Row {
    const engine::AudioClip* clip;
    double longest;  ///< seconds
    int loudest;     ///< peak sample
  };
  // The play sounds come with every piece and stay shorter than its fall; the plane launches,
  // ten in a second, and the reward, outcome and goal sounds are soft, well below full scale,
  // under the music.
  const Row rows[] = {
      {&GameSounds::Drop(), 0.6, 32767},          {&GameSounds::Burst(), 0.6, 32767},
      {&GameSounds::Coin(), 0.6, 32767},          {&GameSounds::Bomb(), 0.6, 32767},
      {&GameSounds::Hammer(), 0.6, 32767},        {&GameSounds::Tap(), 0.6, 32767},
      {&GameSounds::PlaneLaunch(), 0.6, 24000},   {&GameSounds::BoosterReward(), 1.6, 24000},
      {&GameSounds::GoalArrive(), 1.6, 24000},    {&GameSounds::GoalComplete(), 1.6, 24000},
      {&GameSounds::CountdownTick(), 1.6, 24000}, {&GameSounds::Win(), 1.6, 24000},
      {&GameSounds::Fail(), 1.6, 24000},
  };
  std::set<std::string> names;
  for (const Row& row : rows) {
    const engine::AudioClip& clip = *row.clip;
    SCOPED_TRACE(clip.name());
    names.insert(clip.name());
    ASSERT_FALSE(clip.empty());
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_LT(clip.length(), row.longest);
    EXPECT_GT(Peak(clip), 8000) << "loud enough to hear";
    EXPECT_LT(Peak(clip), row.loudest);
    // The ends rise from and fall to silence (within 2% of full scale over the first and last
    // 0.1 ms): no click at either end.
    const auto& s = clip.samples();
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_LT(std::abs(s[i]), 656) << "sample " << i;
      EXPECT_LT(std::abs(s[s.size() - 1 - i]), 656) << "sample " << s.size() - 1 - i;
    }
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
  }
  EXPECT_EQ(names.size(), std::size(rows));
  EXPECT_EQ(&GameSounds::Coin(), rows[2].clip) << "made once and kept";
  EXPECT_EQ(&GameSounds::Win(), rows[11].clip);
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
