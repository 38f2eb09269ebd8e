#include "game/ui/sound_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/platform/haptics.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/settings_manager.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

using engine::PlayerPrefs;

class SoundManagerTest : public test::EngineTest {
 protected:
  SoundManagerTest() {
    engine::AudioBackend::SetActive(&backend);
    engine::Haptics::ResetCounts();
    sounds = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
    sounds->audioSource = sounds->gameObject()->AddComponent<engine::AudioSource>();
    sounds->dropSound = std::make_shared<engine::AudioClip>(engine::ClipSynth::Drop());
  }
  ~SoundManagerTest() override { engine::AudioBackend::SetActive(nullptr); }

  engine::SilentAudioBackend backend;
  SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, DropPlaysTheSoundAndTheTickEachOnlyWhenItsSettingReadsOne) {
  constexpr int kAbsent = -1;
  struct Case {
    int sound, vibration;
    bool plays, ticks;
  } cases[] = {
      {1, 0, true, false},  // vibration off, sound on: no haptic
      {0, 1, false, true},
      {1, 1, true, true},
      {kAbsent, kAbsent, false, false},  // the settings write the defaults, not the drop
  };
  EXPECT_EQ(SoundManager::instance, sounds);
  for (const Case& c : cases) {
    SCOPED_TRACE("Sound " + std::to_string(c.sound) + ", Vibration " + std::to_string(c.vibration));
    PlayerPrefs::DeleteAll();
    if (c.sound != kAbsent) PlayerPrefs::SetInt("Sound", c.sound);
    if (c.vibration != kAbsent) PlayerPrefs::SetInt("Vibration", c.vibration);
    backend.ClearPlays();
    engine::Haptics::ResetCounts();

    sounds->PlaySound();
    ASSERT_EQ(backend.plays().size(), c.plays ? 1u : 0u);
    if (c.plays) {
      EXPECT_EQ(backend.plays()[0].clip, "drop");
    }
    EXPECT_EQ(engine::Haptics::SelectionCount(), c.ticks ? 1 : 0);
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(SoundManagerTest, FreshInstallSwitchesOnAndSoundOffSilencesEverySound) {
  PlayerPrefs::DeleteAll();
  engine::GameObject* popup = engine::GameObject::Create("Settings");
  auto* knob = popup->AddComponent<engine::RectTransform>();
  auto* settings = popup->AddComponent<SettingsManager>();
  EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Vibration"), 1);

  settings->_gameSoundToggle = knob;
  settings->OnClickSoundButton();
  EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 0);
  EXPECT_FLOAT_EQ(knob->anchoredPosition3D.x, SettingsManager::_toggleOffPosition);
  backend.ClearPlays();
  sounds->audioSource->PlayOneShot(&engine::ClipSynth::Tap());  // played without asking the key
  EXPECT_TRUE(backend.plays().empty());

  settings->OnClickSoundButton();
  EXPECT_FLOAT_EQ(knob->anchoredPosition3D.x, SettingsManager::_toggleOnPosition);
  sounds->PlaySound();
  EXPECT_EQ(backend.plays().size(), 1u);
}

}  // namespace
}  // namespace game
