/*
 * Wires up one headless run of the engine and quits it on destruction; Start moves the saved
 * progress first, then launches the game on it.
 */
#include "app/headless_game.h"

#include "app/game_start.h"

namespace app {

// Members initialise in declaration order: `_active` is chosen first because `_driver` takes it,
// and `_script` needs the driver's input.
HeadlessGame::HeadlessGame(engine::InputFeed* feed, std::vector<engine::ScriptedTouch> script,
                           engine::KeyValueStore* store, engine::DateTime localStart,
                           float frameSeconds)
    : _active(store ? store : &_fresh),
      _driver({.frameSeconds = frameSeconds,
               .localStart = localStart,
               .store = _active,
               .audio = &_audio}),
      _script(_driver.input(), std::move(script)),
      _feed(feed) {
  if (_feed) _driver.input().AddFeed(_feed);
}

HeadlessGame::~HeadlessGame() {
  if (_feed) _driver.input().RemoveFeed(_feed);
  _driver.runtime().Quit();
}

bool HeadlessGame::Start(const Options& options, const game::ContentCatalog& content,
                         int spriteBakePixels, std::string& error) {
  // A refused level returns before anything of the game has started.
  if (!ApplyLevelOption(options, content, *_active, error)) return false;
  StartGame(options, content, spriteBakePixels, {.host = &_driver.host()});
  return true;
}

}  // namespace app
