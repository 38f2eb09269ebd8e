#pragma once

#include "app/options.h"

#include <ostream>
#include <string>

namespace engine {
class KeyValueStore;
}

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

/// Seeds the game's random numbers from --seed, makes the game scene loadable, creates the
/// game-data manager, the ads manager over the simulated ad network (--ads, seeded from --seed;
/// initialised at once), the reachability test (never reachable with --offline) and the
/// analytics (`StartAnalytics`), each kept across scene loads, unless one is live, and loads
/// the scene. With --level the scene opens in gameplay, as after the start button; without it a
/// player past the first level sees the main menu. `content` must outlive every load of the
/// scene. Call outside a frame.
void StartGame(const Options& options, const game::ContentCatalog& content, int spriteBakePixels);

}  // namespace app
