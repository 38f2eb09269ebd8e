#pragma once

#include "engine/core/event.h"
#include "engine/scene/wire.h"
#include "game/ui/level_progress.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

/// The player's progress: the coin balance, the index of the next level to play and the count
/// of levels completed. Each property fronts a saved value: reading it reads the store, writing
/// it saves at once. In-memory copies keep what the rules compare a write against.
///
/// In this header, in order: authored settings (loop bounds, developer level); the balance's
/// labels, event and operations; the level counters and the advance after a win; the owner's
/// steps (creation, developer step back, first frame); private helpers and the saved-value
/// copies.
class SavedProgress {
  /// The component holding this part: the wires below register with it when it is made (a
  /// copy's wires are registered by the engine as its component is copied).
  engine::Component* _wireOwner;

 public:
  /// Level looping bounds: indices 0 to `maxLevel` are played once in order, then the indices
  /// from `loopStartLevel` to `maxLevel` repeat.
  int maxLevel = 10;
  int loopStartLevel = 10;
  /// Developer mode: every creation deletes the whole saved state and starts at level
  /// `fixedLevel` (1-based).
  bool isFixedLevel = false;
  int fixedLevel = 1;

  /// The coin balance in the gameplay view and in the main menu.
  engine::Required<engine::Text> currencyText{_wireOwner, "currencyText"};
  engine::Optional<engine::Text> _mainMenuCurrencyText{_wireOwner, "_mainMenuCurrencyText"};
  /// Raised by every write of `Currency`, after the new balance is saved and shown; other coin
  /// counters refresh from it. Subscribers read `Currency()`.
  engine::Event<> onCurrencyChanged;

  /// The saved key of the coin balance.
  static constexpr const char* kCurrencyKey = "Currency";
  /// The saved key of the index of the level played next.
  static constexpr const char* kLevelKey = "level";
  /// The saved coin balance ("Currency"), 0 when none is saved or the saved one is refused
  /// (outside `kCoinBalanceRange`).
  static float Currency();
  /// Saves `value` as the balance, shows it in `currencyText` and `_mainMenuCurrencyText`, has
  /// the booster bar refresh its buttons (`PowerupManager::AdjustButtons`) and raises
  /// `onCurrencyChanged`. The very first write, when no balance is saved yet, stores
  /// `CoinManager::InitialCoinAmount()` instead of `value`. A write below the balance held since
  /// the last write, once a balance is saved, counts the difference (whole coins) as spent in
  /// the game-data manager's level counters.
  void SetCurrency(float value);
  /// The balance after the last booster bought with coins (written by the booster shop).
  float lastLevelCurrency = 0;

  /// Index, in the level list ordered by play order, of the level the next level start plays
  /// ("level", 0 when absent or refused as no count; an index past `maxLevel` is brought
  /// within the levels on the first frame).
  int Level() const;
  void SetLevel(int value);

  /// Number of levels completed ("currentLevel", 0 when absent or refused as no count); the
  /// level number shown to the player is this plus 1. It keeps growing while `Level` loops.
  int CurrentLevel() const;
  void SetCurrentLevel(int value);

  /// Next level index (looping from `loopStartLevel` after `maxLevel`) and one more completed.
  void AdvanceLevel();

 protected:
  /// A part of `owner`, the component that holds it.
  explicit SavedProgress(engine::Component& owner) : _wireOwner(&owner) {}

  /// The owner's creation: the developer reset of `isFixedLevel`, then the saved level counters.
  void LoadLevel();
  /// Developer step back to the level before (`LevelProgress::SteppedBack`).
  void StepBackLevel();
  /// The owner's first frame: brings a saved `Level` outside 0..`maxLevel` back into the bounds,
  /// with one log line.
  void KeepLevelWithinBounds();

 private:
  LevelLoop Loop() const { return {maxLevel, loopStartLevel}; }
  LevelProgress Saved() const { return {Level(), CurrentLevel()}; }
  void Save(const LevelProgress& progress);

  // In-memory copies of the saved values; the store stays the truth for reads.
  float _currency = 0;
  int _level = 0;
  int _currentLevel = 0;
};

}  // namespace game
