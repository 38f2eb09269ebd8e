#pragma once

#include "engine/scene/component.h"
#include "game/services/level_records.h"

namespace engine {
class KeyValueStore;
}

namespace game {

/// The per-level counters of the level report, kept in the saved state so that they survive an
/// app restart in the middle of a level, and the two flags that tell the screen switcher how the
/// game scene was entered. Each counter reads the store and writes it at once; a missing key
/// reads 0. One live instance, published when it is created; its object is kept across scene
/// loads.
class GameDataManager final : public engine::Component {
 public:
  /// The live manager, or nullptr when there is none (every counting step is then skipped).
  static inline GameDataManager* instance = nullptr;

  /// Set by the restart and start buttons just before the game scene reloads; cleared by the
  /// screen switcher once it has chosen the first screen.
  bool fromRestart = false;
  bool fromStart = false;

  /// Fails of the current level ("FailCount"); not cleared by `ResetDatas`.
  int FailCount() const;
  void SetFailCount(int value);
  /// Starts of the current level until it is won ("LevelAttemptNumber"); not cleared by
  /// `ResetDatas`.
  int LevelAttemptNumber() const;
  void SetLevelAttemptNumber(int value);
  /// Uses of each booster in this level.
  int UsedHammerCount() const;
  void SetUsedHammerCount(int value);
  int UsedRainbowCount() const;
  void SetUsedRainbowCount(int value);
  int UsedBombCount() const;
  void SetUsedBombCount(int value);
  int UsedAirplaneCount() const;
  void SetUsedAirplaneCount(int value);
  /// Moves spent in this level.
  int UsedMovesCount() const;
  void SetUsedMovesCount(int value);
  /// Moves left after the last change of the move count.
  int RemainingMovesCount() const;
  void SetRemainingMovesCount(int value);
  /// Whole seconds of game time spent in this level.
  float TimeInLevel() const;
  void SetTimeInLevel(float value);
  /// Sum of the level's goal counts.
  int TargetScore() const;
  void SetTargetScore(int value);
  /// Goal pieces collected in this level.
  int ReachedScore() const;
  void SetReachedScore(int value);
  /// Coins spent in this level.
  int CoinSpent() const;
  void SetCoinSpent(int value);
  /// The saved coin balance.
  float CoinBalance() const;
  /// Sum of the four booster counters.
  int UsedBoosterCount() const;
  /// The four level-report records, filled from the counters as they stand.
  LevelRecords Records() const;

  /// Sets every per-level counter to 0 (all but the fail and attempt counters) and stops the
  /// level timer when there is one.
  void ResetDatas();
  /// Clears both flags.
  void ResetBooleans();
  /// Forgets the fail and attempt counters of the level `store` is on: the player has moved to
  /// another level without winning this one.
  static void ForgetLevelAttempts(engine::KeyValueStore& store);

  /// Resets the per-level counters, publishes `instance` and keeps its object (which must be a
  /// root) across scene loads.
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
