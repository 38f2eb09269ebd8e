#pragma once

#include "app/options.h"

#include <ostream>
#include <string>

namespace engine {
class EngineHost;
class KeyValueStore;
}  // namespace engine

namespace game {
class ContentCatalog;
}

namespace app {

/// Loads the content folder (RINGFALL_CONTENT_DIR or the source tree's) into `content`. On
/// failure prints one line per problem to `errors` and returns false.
bool LoadGameContent(game::ContentCatalog& content, std::ostream& errors);

/// With --level N, saves N - 1 in `store` as the index of the level to play ("level") and as the
/// count of levels completed ("currentLevel"), so the next start of the game scene plays level
/// N, and records the boosters unlocked before level N as introduced, as a player who came
/// through those levels has seen them. False, with one line naming --level in `error`, when N is
/// past the catalogue.
bool ApplyLevelOption(const Options& options, const game::ContentCatalog& content,
                      engine::KeyValueStore& store, std::string& error);

/// How a run enters the game.
struct Entry {
  /// The run's engine, whose one HTTP client serves the program: the collector of --analytics
  /// and, through the boot, the remote configuration and the reachability test. A run without
  /// it (some tests) sends nothing.
  engine::EngineHost* host = nullptr;
  /// Through the boot scene (which needs `host`): the loading bar while the ad network, the
  /// publisher's SDK and the remote configuration (--remote-config) start, then the game scene.
  /// Otherwise (level reports, sessions and tests, whose frames are the game scene's from the
  /// first) the game scene loads at once, with the kept services as the boot leaves them when
  /// nothing is fetched: the ads manager initialised, the shipped remote record.
  bool boot = false;
  /// The player's desktop (the window): the reachability test asks the configured address over
  /// the host's network and the privacy page opens in the browser. Otherwise the test answers
  /// from --offline alone and the page's address is logged, so that a headless run never
  /// reaches the internet or starts a program.
  bool desktop = false;
};

/// Seeds the game's random numbers from --seed, makes the boot and game scenes loadable, starts
/// the platform's services (the simulated ad network, from --ads and --seed; with the boot, the
/// desktop's publisher SDK), which the kept components use (the game-data manager, the ads
/// manager, the remote configuration manager, the reachability test; each made unless one is
/// live) and the analytics (`StartAnalytics`), and loads the first scene. With --level or --report
/// the game scene opens in gameplay, as after the start button; otherwise a player past the first
/// level sees the main menu. `content` must outlive every load of the scenes. Call outside a frame.
void StartGame(const Options& options, const game::ContentCatalog& content, int spriteBakePixels,
               const Entry& entry = {});

}  // namespace app
