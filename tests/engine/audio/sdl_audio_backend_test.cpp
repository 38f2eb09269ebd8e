/*
 * Runs the SDL backend against SDL's dummy driver, so the tests need no sound hardware, and checks
 * the fallback when no device opens. The fixture picks the driver through the SDL_AUDIODRIVER
 * environment variable, which SDL reads when its audio starts, so UseDriver has to come before
 * Open or OpenOrSilent. Unlike the silent backend's tests, sounds here end in real time. A voice
 * id of 0 means that the play was refused.
 */
#include "engine/audio/sdl_audio_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "tests/support/test_clips.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

/// Kept for the program's life, as the game keeps its clips: backends convert a clip once.
const AudioClip& Tap() {
  static const AudioClip clip = test::ToneClip("tap", 0.05, 1800);
  return clip;
}
const AudioClip& Coin() {
  static const AudioClip clip = test::ToneClip("coin", 0.5, 990);
  return clip;
}

// Kept at namespace scope because the sink is a free function with no object to write to. TearDown
// empties it for the next test.
std::vector<std::string> gAudioLines;
void CaptureAudioLog(LogLevel level, std::string_view message) {
  // Only the Info level gets its own prefix, so a fallback logged as a warning or error would show
  // as "other: " and fail the test.
  gAudioLines.push_back(std::string(level == LogLevel::Info ? "info: " : "other: ") +
                        std::string(message));
}

// Looks through the drivers compiled into SDL, which can be listed before audio is initialized. A
// match says that the driver exists, not that a device will open.
bool HasAudioDriver(const char* name) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    if (std::string_view(SDL_GetAudioDriver(i)) == name) return true;
  }
  return false;
}

// Chooses SDL's audio driver for the backend's next SDL_InitSubSystem, and restores the
// environment afterwards.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* before = ::getenv("SDL_AUDIODRIVER");
    // Tells an unset variable from one set to an empty string, so that TearDown can restore
    // either.
    _hadDriver = before != nullptr;
    // Copied into a string, since the pointer from getenv may go stale once UseDriver changes the
    // variable.
    if (before) _driverBefore = before;
  }
  void UseDriver(const char* name) { ::setenv("SDL_AUDIODRIVER", name, 1); }
  void TearDown() override {
    if (_hadDriver) {
      ::setenv("SDL_AUDIODRIVER", _driverBefore.c_str(), 1);
    } else {
      ::unsetenv("SDL_AUDIODRIVER");
    }
    // The sink is removed before the lines are cleared, so nothing logged later can add to them.
    Log::SetSink(nullptr);
    gAudioLines.clear();
  }

 private:
  bool _hadDriver = false;
  std::string _driverBefore;
};

TEST_F(SdlAudioBackendTest, DummyDeviceOpensAndPlaysTheGameClips) {
  if (!HasAudioDriver("dummy")) GTEST_SKIP() << "this SDL build has no dummy audio driver";
  UseDriver("dummy");
  auto backend = SdlAudioBackend::Open();
  ASSERT_NE(backend, nullptr) << SDL_GetError();

  const AudioClip clips[] = {test::ToneClip("low", 0.36, 110), test::ToneClip("mid", 0.45),
                             test::ToneClip("high", 0.05, 1800)};
  std::vector<VoiceId> voices;
  for (const AudioClip& clip : clips) voices.push_back(backend->Play(clip, 0.5f));
  voices.push_back(backend->Play(clips[0], 1));  // the converted clip is reused
  for (VoiceId v : voices) EXPECT_NE(v, 0u);
  EXPECT_TRUE(backend->IsPlaying(voices[0]));

  backend->SetPaused(true);
  EXPECT_EQ(backend->Play(Tap(), 1), 0u) << "nothing new plays while paused";
  EXPECT_TRUE(backend->IsPlaying(voices[0])) << "a paused sound still counts as playing";
  backend->SetPaused(false);
  backend->SetMasterVolume(0.5f);
  backend->SetVoiceVolume(voices[0], 0.2f);
  backend->Stop(voices[0]);
  EXPECT_FALSE(backend->IsPlaying(voices[0]));

  // More sounds than channels: older sounds are cut for the new ones.
  VoiceId last = 0;
  // The coins last 0.5 s and are started back to back, so the channels fill before the first one
  // ends. The last four plays then succeed only by cutting older sounds.
  for (int i = 0; i < SdlAudioBackend::kChannels + 4; ++i) {
    last = backend->Play(Coin(), 0.1f);
    EXPECT_NE(last, 0u);
  }
  EXPECT_TRUE(backend->IsPlaying(last));

  // The backend object stays alive after this: it refuses plays, and it has released the device so
  // that a second backend can open it.
  backend->Shutdown();
  EXPECT_EQ(backend->Play(Tap(), 1), 0u);
  EXPECT_NE(SdlAudioBackend::Open(), nullptr) << "the device opens again after a shutdown";
}

TEST_F(SdlAudioBackendTest, DummyDeviceLoopsOnChannelsOneShotsNeverCut) {
  if (!HasAudioDriver("dummy")) GTEST_SKIP() << "this SDL build has no dummy audio driver";
  UseDriver("dummy");
  auto backend = SdlAudioBackend::Open();
  ASSERT_NE(backend, nullptr) << SDL_GetError();

  const AudioClip& tap = Tap();
  const VoiceId tune = backend->PlayLoop(tap, 0.5f);
  const VoiceId once = backend->Play(tap, 0.5f);
  ASSERT_NE(tune, 0u);
  // The list already holds the first loop, so counting from 1 fills exactly the loop channels that
  // remain.
  std::vector<VoiceId> loops{tune};
  for (int i = 1; i < SdlAudioBackend::kLoopChannels; ++i) {
    loops.push_back(backend->PlayLoop(tap, 0.1f));
  }
  EXPECT_EQ(backend->PlayLoop(tap, 0.1f), 0u) << "every loop channel is busy";
  // 400 ms is eight lengths of the 50 ms tap, so the one-shot has ended while the loop must have
  // started over several times.
  SDL_Delay(400);  // the device plays on in real time: many times the clip's length
  EXPECT_FALSE(backend->IsPlaying(once));
  EXPECT_TRUE(backend->IsPlaying(tune));

  // More one-shots than kChannels, so some must be cut. The loops checked next show that the
  // backend picks its victims among one-shots only.
  for (int i = 0; i < SdlAudioBackend::kChannels + 4; ++i) {
    EXPECT_NE(backend->Play(Coin(), 0.1f), 0u);
  }
  for (VoiceId loop : loops) EXPECT_TRUE(backend->IsPlaying(loop)) << "one-shots cut one-shots";

  backend->SetPaused(true);
  EXPECT_EQ(backend->PlayLoop(tap, 1), 0u) << "nothing new plays while paused";
  EXPECT_TRUE(backend->IsPlaying(tune));
  backend->SetPaused(false);
  backend->Stop(tune);
  EXPECT_FALSE(backend->IsPlaying(tune));
  EXPECT_NE(backend->PlayLoop(tap, 0.1f), 0u) << "a stopped loop frees its channel";
}

TEST_F(SdlAudioBackendTest, NoDeviceFallsBackToSilentWithOneInfoLine) {
  // SDL knows no driver of this name, so its audio cannot start, whatever hardware the machine
  // has.
  UseDriver("no-such-driver");
  Log::SetSink(CaptureAudioLog);
  auto backend = SdlAudioBackend::OpenOrSilent();
  ASSERT_NE(backend, nullptr);
  // The pointer form of dynamic_cast gives null for any other backend type, so this proves which
  // one came back.
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(backend.get()), nullptr);
  ASSERT_EQ(gAudioLines.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // rest of the message is left free.
  EXPECT_EQ(gAudioLines[0].rfind("info: audio: ", 0), 0u) << gAudioLines[0];
}

}  // namespace
}  // namespace engine
