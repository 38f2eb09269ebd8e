#pragma once

#include <vector>

namespace engine {
class HeadlessDriver;
}

namespace game {
class ContentCatalog;
class ExplodableMultiObjectHandler;
}  // namespace game

namespace bench {

/// The shipped content, loaded once; the process stops when it cannot be loaded.
const game::ContentCatalog& ShippedContent();

/// Fills the board of the level the game is playing with `count` pieces of its templates, dropped
/// in rows and left to settle (12 game seconds), and decides the level first (its state is
/// Finish) so that nothing bursts and no finger drops pieces. The pieces are as many as fit below
/// the red line: the more there are, the smaller (30 at a held piece's scale).
std::vector<game::ExplodableMultiObjectHandler*> DropSettledPile(
    engine::HeadlessDriver& driver, const game::ContentCatalog& content, int level, int count);

}  // namespace bench
