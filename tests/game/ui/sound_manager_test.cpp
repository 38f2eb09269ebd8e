/*
 * Checks which sounds and haptic ticks come out of drops, button clicks and the music, and how the
 * saved "Sound" and "Vibration" settings gate them. A silent backend or a SoundLog records each
 * play, so the tests count clips and need no audio device. The settings, the audio listener and
 * the haptic counters are shared by the whole process, so the fixtures and tests put them into a
 * known state first.
 */
#include "game/ui/sound_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/platform/haptics.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/art/game_sounds.h"
#include "game/scenes/sound_builder.h"
#include "game/ui/music_player.h"
#include "game/ui/settings_manager.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_test.h"
#include "tests/support/sound_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::PlayerPrefs;

class SoundManagerTest : public test::EngineTest {
 protected:
  SoundManagerTest() {
    // The listener holds a pointer to a member of this fixture, so the destructor must take it out
    // before the member is gone.
    engine::AudioListener::SetBackend(&backend);
    engine::Haptics::ResetCounts();
    sounds = scene::AddSoundManager(engine::GameObject::Create("Sound"));
  }
  ~SoundManagerTest() override { engine::AudioListener::SetBackend(nullptr); }

  engine::SilentAudioBackend backend;
  SoundManager* sounds = nullptr;
};

// Goes through combinations of the two settings to show that they are independent, and that a
// missing key reads as off for a drop.
TEST_F(SoundManagerTest, DropPlaysTheSoundAndTheTickEachOnlyWhenItsSettingReadsOne) {
  // Marks a key that is left unwritten, which differs from a stored 0.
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
    // Wipes the keys and the counters for each case, so that nothing from the case before can
    // satisfy or break a check.
    PlayerPrefs::DeleteAll();
    if (c.sound != kAbsent) PlayerPrefs::SetInt("Sound", c.sound);
    if (c.vibration != kAbsent) PlayerPrefs::SetInt("Vibration", c.vibration);
    backend.ClearPlays();
    engine::Haptics::ResetCounts();

    sounds->PlaySound();
    // An assert, because the next check reads the first entry, which must exist.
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

// Creating the settings writes 1 to both missing keys. Each click on the sound button then flips
// "Sound" and moves the knob: 1 to 0, then back to 1.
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
  // Goes straight to the source, past the check in PlaySound, so the silence must come from the
  // audio system itself.
  sounds->audioSource->PlayOneShot(&game::GameSounds::Tap());  // played without asking the key
  EXPECT_TRUE(backend.plays().empty());

  settings->OnClickSoundButton();
  EXPECT_FLOAT_EQ(knob->anchoredPosition3D.x, SettingsManager::_toggleOnPosition);
  sounds->PlaySound();
  EXPECT_EQ(backend.plays().size(), 1u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using engine::GameObject;

/// Two buttons, neither wired to a sound, over the interface the SoundManager listens to.
class ButtonTapTest : public ui_test::UiTest {
 protected:
  // Shared by both buttons and declared first, since each of them is given its address.
  int clicks = 0;
  // Interface units are halved on screen around x 270: 270 - 200 / 2 = 170 is the centre, and the
  // width of 200 becomes 100.
  engine::Button* left = MakeButton({-200, 0}, {200, 200}, &clicks);  // screen x 120..220
  engine::Button* right = MakeButton({200, 0}, {200, 200}, &clicks);  // screen x 320..420
  // The first two points are the button centres. The third lies outside both buttons.
  const engine::Vector2 onLeft{170, 480}, onRight{370, 480}, onNothing{20, 20};
  test::SoundLog played;
};

// Five clicks arrive in all, but only three tap: the first two and the last. The click with sound
// off and the one with the manager disabled still count as clicks.
TEST_F(ButtonTapTest, EveryButtonTapsOnEachClickWhileSoundIsOn) {
  Tap(onLeft);
  Tap(onRight);
  Tap(onNothing);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(played.Clips(), (std::vector<std::string>{"tap", "tap"}));

  PlayerPrefs::SetInt("Sound", 0);
  Tap(onLeft);
  EXPECT_EQ(played.Count("tap"), 2);
  PlayerPrefs::SetInt("Sound", 1);
  played.sounds->SetEnabled(false);  // a disabled manager hears no clicks
  Tap(onLeft);
  played.sounds->SetEnabled(true);
  Tap(onLeft);
  EXPECT_EQ(clicks, 5);
  EXPECT_EQ(played.Count("tap"), 3);
}

// The tap follows the state that the click leaves behind, so switching off is silent and switching
// on is heard.
TEST_F(ButtonTapTest, TheSoundSwitchTapsWhenItTurnsSoundOnButNotOff) {
  auto* settings = GameObject::Create("Settings")->AddComponent<SettingsManager>();
  right->onClick.Add([settings] { settings->OnClickSoundButton(); });
  Tap(onRight);  // off
  EXPECT_TRUE(played.Clips().empty());
  Tap(onLeft);
  EXPECT_TRUE(played.Clips().empty()) << "all sound is paused";
  Tap(onRight);  // on again
  // The list holds this one clip, so the earlier silent taps were dropped and not saved up for
  // later.
  EXPECT_EQ(played.Clips(), std::vector<std::string>{"tap"});
}

/// The music on its own object, the way the game scene makes it.
class MusicTest : public test::EngineTest {
 protected:
  // The pause state outlives a test, so it is cleared both before and after each one.
  MusicTest() {
    engine::AudioListener::SetPause(false);
    engine::AudioListener::SetBackend(&backend);
  }
  ~MusicTest() override {
    engine::AudioListener::SetBackend(nullptr);
    engine::AudioListener::SetPause(false);
  }

  /// Settings and music as a scene load makes them; the frames after it follow.
  void Load() {
    // The settings come first, so a fresh install has its "Sound" default before the music's first
    // frame.
    settings = GameObject::Create("Settings")->AddComponent<SettingsManager>();
    source = scene::AddMusic()->audioSource.get();
    driver.RunFrame();
  }

  int Plays() const { return static_cast<int>(backend.plays().size()); }

  engine::SilentAudioBackend backend;
  SettingsManager* settings = nullptr;
  engine::AudioSource* source = nullptr;
};

// Each start of the tune adds an entry to the backend, so a count that stays at 1 means it was
// never restarted, neither by looping nor by the sound switch.
TEST_F(MusicTest, TheTuneLoopsUnderTheSoundSwitch) {
  Load();
  ASSERT_EQ(Plays(), 1);
  EXPECT_EQ(backend.plays()[0].clip, "music");
  EXPECT_TRUE(backend.plays()[0].loop);
  EXPECT_EQ(MusicPlayer::instance->gameObject()->scene(), driver.runtime().persistentScene())
      << "kept across scene loads";
  driver.RunSeconds(45);  // more than twice its length: one unbroken loop
  EXPECT_EQ(Plays(), 1);
  EXPECT_TRUE(source->isPlaying());

  settings->OnClickSoundButton();  // off: paused at once
  EXPECT_TRUE(backend.paused());
  driver.RunSeconds(1);
  EXPECT_EQ(Plays(), 1);
  settings->OnClickSoundButton();  // on: the same voice goes on
  driver.RunFrame();
  EXPECT_FALSE(backend.paused());
  EXPECT_EQ(Plays(), 1);
  // Checks the voice from the first play, which shows that the tune was resumed and not started
  // anew.
  EXPECT_TRUE(backend.IsPlaying(backend.plays()[0].voice));
}

TEST_F(MusicTest, SoundSavedOffKeepsTheTuneSilentUntilItIsSwitchedOn) {
  // Saved before Load, because the settings and the music act on the stored value as they start.
  PlayerPrefs::SetInt("Sound", 0);
  Load();
  driver.RunSeconds(1);
  EXPECT_EQ(Plays(), 0);
  // One click turns the stored 0 into 1, and the tune starts for the first time by the next frame.
  settings->OnClickSoundButton();
  driver.RunFrame();
  ASSERT_EQ(Plays(), 1);
  EXPECT_EQ(backend.plays()[0].clip, "music");
}

}  // namespace
}  // namespace game
