#pragma once

#include "app/options.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/host/headless_driver.h"
#include "engine/input/scripted_input.h"
#include "engine/store/memory_key_value_store.h"

#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace game {
class ContentCatalog;
}

namespace app {

/// The game without a window, on a fake clock, with silent audio and no drawing unless the
/// caller asks for it: what every headless run plays on. Construct outside a frame.
class HeadlessGame {
 public:
  /// `feed` (may be null) touches the screen every frame after `script`'s touches. The game
  /// plays on `store`, or on a fresh in-memory saved state when it is null; the fake clock starts
  /// at the local time `localStart` and each frame lasts `frameSeconds` of it.
  HeadlessGame(engine::InputFeed* feed, std::vector<engine::ScriptedTouch> script,
               engine::KeyValueStore* store = nullptr,
               engine::DateTime localStart = engine::FakeClock::kDefaultStart,
               float frameSeconds = engine::HeadlessDriver::kDefaultFrameSeconds);
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;
  ~HeadlessGame();

  engine::HeadlessDriver& driver() { return _driver; }
  /// The saved state played on, to preset before `Start`.
  engine::KeyValueStore& store() { return *_active; }

  /// Moves the saved progress to --level and loads the game scene. False, with one line in
  /// `error`, when the level is out of range.
  bool Start(const Options& options, const game::ContentCatalog& content, int spriteBakePixels,
             std::string& error);

 private:
  engine::MemoryKeyValueStore _fresh;
  engine::KeyValueStore* _active;
  engine::SilentAudioBackend _audio;
  engine::HeadlessDriver _driver;
  engine::ScriptedInput _script;
  engine::InputFeed* _feed;
};

}  // namespace app
