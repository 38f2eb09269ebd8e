#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game {

/// The gameplay canvas's controller and the keeper of the player's progress: the coin balance,
/// the index of the next level to play and the count of levels completed. Each property fronts a
/// saved value: reading it reads the store, writing it saves at once. One live instance,
/// published when it is created.
class CanvasController : public engine::Component {
 public:
  /// The live controller, or nullptr when there is none.
  static inline CanvasController* instance = nullptr;

  /// Level looping bounds: indices 0 to `maxLevel` are played once in order, then the indices
  /// from `loopStartLevel` to `maxLevel` repeat.
  int maxLevel = 10;
  int loopStartLevel = 10;

  /// Raised by every write of `Currency`, after the new balance is saved; the coin counters and
  /// the booster buttons refresh from it. Subscribers read `Currency()`.
  engine::Event<> onCurrencyChanged;

  /// The saved coin balance ("Currency"), 0 when none is saved.
  float Currency() const;
  /// Saves `value` as the balance and raises `onCurrencyChanged`. The very first write, when no
  /// balance is saved yet, stores `CoinManager::InitialCoinAmount()` instead of `value`.
  void SetCurrency(float value);

  /// Index, in the level list ordered by play order, of the level the next level start plays
  /// ("level", 0 when absent).
  int Level() const;
  void SetLevel(int value);

  /// Number of levels completed ("currentLevel", 0 when absent); the level number shown to the
  /// player is this plus 1. It keeps growing while `Level` loops.
  int CurrentLevel() const;
  void SetCurrentLevel(int value);

  void Awake() override;
  void OnDestroy() override;

 private:
  // In-memory copies of the saved values; the store stays the truth for reads.
  float _currency = 0;
  int _level = 0;
  int _currentLevel = 0;
};

}  // namespace game
