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

/// Fills the board of the level the game is playing with `count` pieces of its templates, a row
/// at a time, just below the red line. It decides the level first (its state is Finish) so that
/// nothing bursts and no finger drops pieces. The pieces are as many as fit below the red line:
/// the more there are, the smaller (30 at a held piece's scale).
class PileFill {
 public:
  /// Game seconds between two rows, and from the last row until the pile has settled.
  static constexpr double kRowSeconds = 0.6;
  static constexpr double kSettleSeconds = 12;

  PileFill(const game::ContentCatalog& content, int level, int count);

  /// Every piece has been dropped.
  bool full() const { return _dropped == _count; }
  /// Drops the next row.
  void DropRow();
  /// Drops every row left in turn on `driver`'s game, kRowSeconds apart, and leaves the pile
  /// kSettleSeconds to settle.
  void FillAndSettle(engine::HeadlessDriver& driver);
  /// The pieces dropped so far, in order.
  const std::vector<game::ExplodableMultiObjectHandler*>& pieces() const { return _pieces; }

 private:
  int _templates = 0;
  int _count = 0;
  int _dropped = 0;
  int _perRow = 0;
  float _scale = 0;
  float _spacing = 0;
  std::vector<game::ExplodableMultiObjectHandler*> _pieces;
};

/// A PileFill of `count` pieces filled and settled on `driver`'s game; its pieces.
std::vector<game::ExplodableMultiObjectHandler*> DropSettledPile(
    engine::HeadlessDriver& driver, const game::ContentCatalog& content, int level, int count);

}  // namespace bench
