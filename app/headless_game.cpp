#include "app/headless_game.h"

#include "app/game_start.h"
#include "engine/audio/audio_backend.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"

namespace app {

HeadlessGame::HeadlessGame(engine::InputFeed* feed, std::vector<engine::ScriptedTouch> script,
                           engine::KeyValueStore* store, float frameSeconds)
    : _previousStore(engine::PlayerPrefs::Active()),
      _active(store ? store : &_fresh),
      _driver(frameSeconds),
      _input(_driver.runtime()),
      _script(_input, std::move(script)),
      _ui(_driver.runtime()),
      _feed(feed) {
  engine::PlayerPrefs::SetActive(_active);
  engine::AudioBackend::SetActive(&_audio);
  if (_feed) _input.AddFeed(_feed);
}

HeadlessGame::~HeadlessGame() {
  if (_feed) _input.RemoveFeed(_feed);
  _driver.runtime().Quit();
  _driver.runtime().Shutdown();
  engine::AudioBackend::SetActive(nullptr);
  engine::PlayerPrefs::SetActive(_previousStore);
}

bool HeadlessGame::Start(const Options& options, const game::ContentCatalog& content,
                         int spriteBakePixels, std::string& error) {
  if (!ApplyLevelOption(options, content, error)) return false;
  StartGame(options, content, spriteBakePixels);
  return true;
}

}  // namespace app
