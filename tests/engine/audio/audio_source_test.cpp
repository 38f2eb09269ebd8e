/*
 * Drives an AudioSource through its public calls and checks the result in the play record of a
 * silent backend. The source reaches that backend through AudioListener, whose pause, volume and
 * backend are static state shared by all tests, so the fixture sets them before each test and
 * resets them after. Sounds end only as the driver advances engine time, which lets the tests
 * place a check before or after a clip's end without waiting. Voice ids taken from the record tell
 * whether one particular sound still plays.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/silent_audio_backend.h"
#include "tests/support/engine_test.h"
#include "tests/support/test_clips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class AudioSourceTest : public test::EngineTest {
 protected:
  void SetUp() override {
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1);
    AudioListener::SetBackend(&backend);
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  }
  // The backend dies with the fixture while the listener's state lives on, so the listener must
  // let go of it here.
  void TearDown() override {
    AudioListener::SetBackend(nullptr);
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1);
  }

  // Clip names in the order the backend accepted them. A refused play leaves no entry, which is
  // how the tests see that nothing was started.
  std::vector<std::string> PlayedClips() const {
    std::vector<std::string> names;
    for (const auto& p : backend.plays()) names.push_back(p.clip);
    return names;
  }

  SilentAudioBackend backend;
  AudioSource* source = nullptr;
  const AudioClip drop = test::ToneClip("drop", 0.36);
  const AudioClip coin = test::ToneClip("coin", 0.5);
};

TEST_F(AudioSourceTest, PlaysGoToTheBackendAtTheSourceVolume) {
  source->SetVolume(0.5f);
  // The one-shot's own scale multiplies the source volume: 0.5 * 0.5 gives the 0.25 checked below,
  // while Play uses the source's 0.5 alone. The null clip that follows is ignored and leaves no
  // record.
  source->PlayOneShot(&coin, 0.5f);
  source->PlayOneShot(nullptr);
  source->SetClip(&drop);
  source->Play();
  source->Play();  // restarts: the first drop stops
  ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"coin", "drop", "drop"}));
  EXPECT_FLOAT_EQ(backend.plays()[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(backend.plays()[1].volume, 0.5f);
  EXPECT_FALSE(backend.IsPlaying(backend.plays()[1].voice));
  EXPECT_TRUE(source->isPlaying());

  // The longer clip, coin, lasts 0.5 s, so 0.6 s outlasts both.
  driver.RunSeconds(0.6);  // both clips are shorter
  EXPECT_FALSE(source->isPlaying());

  source->PlayOneShot(&coin);
  source->Play();
  source->Stop();  // one-shots too
  EXPECT_FALSE(source->isPlaying());

  AudioListener::SetBackend(nullptr);  // no backend: nothing plays, nothing breaks
  source->PlayOneShot(&coin);
  EXPECT_FALSE(source->isPlaying());
  // Coin, drop, drop, coin, drop: the null clip and the play without a backend added nothing.
  EXPECT_EQ(backend.plays().size(), 5u);
}

TEST_F(AudioSourceTest, DisablingStopsThePlaySoundWhileOneShotsRingOut) {
  source->SetClip(&drop);
  source->Play();
  source->PlayOneShot(&coin);
  // The record keeps play order, so index 0 is the Play sound and index 1 the one-shot. The two
  // plays tried while disabled add no entry, so the play after enabling is index 2.
  const VoiceId main = backend.plays()[0].voice;
  const VoiceId oneShot = backend.plays()[1].voice;

  source->SetEnabled(false);
  EXPECT_FALSE(backend.IsPlaying(main));
  EXPECT_TRUE(backend.IsPlaying(oneShot));
  source->Play();
  source->PlayOneShot(&coin);
  EXPECT_EQ(backend.plays().size(), 2u) << "a disabled source plays nothing";

  source->SetEnabled(true);
  source->Play();
  // No frame runs between this and the check, so the sound must stop within the Destroy call
  // itself.
  GameObject::Destroy(source->gameObject());
  EXPECT_FALSE(backend.IsPlaying(backend.plays()[2].voice));
}

TEST_F(AudioSourceTest, GlobalPauseHoldsPlayingSoundsAndRefusesNewOnes) {
  source->SetClip(&drop);
  source->Play();
  AudioListener::SetPause(true);
  EXPECT_TRUE(backend.paused());
  source->PlayOneShot(&coin);
  source->Play();
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"drop"}));

  driver.RunSeconds(1.0);  // paused sounds do not run out
  EXPECT_TRUE(source->isPlaying());

  SilentAudioBackend other;  // a backend made active takes the listener's state
  // Set before the switch, so the new backend can have learned 0.3 only from the state the
  // listener keeps.
  AudioListener::SetVolume(0.3f);
  AudioListener::SetBackend(&other);
  EXPECT_TRUE(other.paused());
  EXPECT_FLOAT_EQ(other.masterVolume(), 0.3f);
  // The first backend returns before the local one goes out of scope, so the listener is never
  // left pointing at a dead object.
  AudioListener::SetBackend(&backend);

  AudioListener::SetPause(false);
  EXPECT_FALSE(backend.paused());
  EXPECT_FLOAT_EQ(backend.masterVolume(), 0.3f);
  EXPECT_TRUE(source->isPlaying());
  // Drop lasts 0.36 s and the paused second used up none of it, so it ends only within these 0.4
  // s.
  driver.RunSeconds(0.4);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesSoundsWithoutStoppingThem) {
  source->SetVolume(0.8f);
  source->SetMute(true);
  source->PlayOneShot(&coin);
  const VoiceId voice = backend.plays().at(0).voice;
  EXPECT_FLOAT_EQ(backend.plays()[0].volume, 0);
  EXPECT_TRUE(source->isPlaying());

  // The same voice is adjusted while it runs: first back to the source's 0.8, then to 0.25. A mute
  // that had stopped the sound would leave nothing to restore.
  source->SetMute(false);
  EXPECT_FLOAT_EQ(backend.VoiceVolume(voice), 0.8f);
  source->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(backend.VoiceVolume(voice), 0.25f);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndPausesWithTheListener) {
  source->SetClip(&drop);
  source->loop = true;
  source->PlayOneShot(&coin);  // one-shots never loop
  source->Play();
  ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"coin", "drop"}));
  EXPECT_FALSE(backend.plays()[0].loop);
  EXPECT_TRUE(backend.plays()[1].loop);
  const VoiceId tune = backend.plays()[1].voice;

  // About 14 passes of the 0.36 s drop, and ten times the length of the coin, which therefore must
  // have ended.
  driver.RunSeconds(5);  // many times the clip's length
  EXPECT_FALSE(backend.IsPlaying(backend.plays()[0].voice));
  EXPECT_TRUE(source->isPlaying());

  AudioListener::SetPause(true);
  EXPECT_TRUE(backend.IsPlaying(tune)) << "paused, not stopped";
  AudioSource* other = GameObject::Create("other")->AddComponent<AudioSource>(*source);
  other->Play();
  EXPECT_EQ(backend.plays().size(), 2u) << "no new loop starts while paused";
  AudioListener::SetPause(false);
  EXPECT_TRUE(source->isPlaying());

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->SetEnabled(false);  // like any Play sound
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopsHaveVoicesOfTheirOwn) {
  std::vector<AudioSource*> loops;
  // The inclusive bound starts one loop more than there are loop voices, so the last source is the
  // one refused.
  for (int i = 0; i <= SilentAudioBackend::kLoopVoices; ++i) {
    loops.push_back(GameObject::Create("loop")->AddComponent<AudioSource>());
    loops.back()->SetClip(&drop);
    loops.back()->loop = true;
    loops.back()->Play();
  }
  for (int i = 0; i < SilentAudioBackend::kLoopVoices; ++i) EXPECT_TRUE(loops[i]->isPlaying());
  EXPECT_FALSE(loops.back()->isPlaying()) << "every loop voice is busy";
  // No frame runs between these, so none ends by itself to make room. If one-shots could take a
  // loop's voice, this crowd would cut the oldest loop.
  for (int i = 0; i < 40; ++i) source->PlayOneShot(&coin);
  EXPECT_TRUE(loops.front()->isPlaying());
  loops.front()->Stop();
  loops.back()->Play();
  EXPECT_TRUE(loops.back()->isPlaying()) << "a stopped loop frees its voice";
}

}  // namespace
}  // namespace engine
