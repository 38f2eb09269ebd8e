/*
 * Turns the level counters into reads and writes of fixed `PlayerPrefs` keys, with no copy held in
 * the object, so two reads in a row can differ if something writes between them. `Records` gathers
 * the getters into one report, and `ResetDatas` writes the same counters back to 0. A report
 * therefore has to be taken before the reset. The fail and attempt counters follow a separate
 * path, since they span several tries at one level: `ForgetLevelAttempts` deletes them from a
 * store handed to it.
 */
#include "game/services/game_data_manager.h"

#include "engine/scene/game_object.h"
#include "engine/store/key_value_store.h"
#include "engine/store/player_prefs.h"
#include "game/core/saved_value.h"
#include "game/play/level_timer.h"
#include "game/ui/canvas_controller.h"

namespace game {
namespace {

// These strings name the values in the player's save: changing one orphans what was stored under
// the old name, and the counter starts again from 0.
constexpr const char* kFailCountKey = "FailCount";
constexpr const char* kLevelAttemptNumberKey = "LevelAttemptNumber";
constexpr const char* kUsedHammerCountKey = "UsedHammerCount";
constexpr const char* kUsedRainbowCountKey = "UsedRainbowCount";
constexpr const char* kUsedBombCountKey = "UsedBombCount";
constexpr const char* kUsedAirplaneCountKey = "UsedAirplaneCount";
constexpr const char* kUsedMovesCountKey = "UsedMovesCount";
constexpr const char* kRemainingMovesCountKey = "RemainingMovesCount";
constexpr const char* kTimeInLevelKey = "TimeInLevel";
constexpr const char* kTargetScoreKey = "TargetScore";
constexpr const char* kReachedScoreKey = "ReachedScore";
constexpr const char* kCoinSpentKey = "CoinSpent";

/// The longest a level is timed: eleven days and more.
constexpr SavedRange<float> kTimeInLevelRange{0, 1e6f};

// The fallback 0 and the range `kSavedCount` are applied on reading; `Set` stores the value as it
// is given.
int Get(const char* key) { return SavedInt(key, 0, kSavedCount); }
void Set(const char* key, int value) { engine::PlayerPrefs::SetInt(key, value); }

}  // namespace

// Works on the store it is given and needs no live manager. Deleting is enough to start over, as a
// missing key reads 0.
void GameDataManager::ForgetLevelAttempts(engine::KeyValueStore& store) {
  store.DeleteKey(kFailCountKey);
  store.DeleteKey(kLevelAttemptNumberKey);
}

int GameDataManager::FailCount() const { return Get(kFailCountKey); }
void GameDataManager::SetFailCount(int value) { Set(kFailCountKey, value); }
int GameDataManager::LevelAttemptNumber() const { return Get(kLevelAttemptNumberKey); }
void GameDataManager::SetLevelAttemptNumber(int value) { Set(kLevelAttemptNumberKey, value); }
int GameDataManager::UsedHammerCount() const { return Get(kUsedHammerCountKey); }
void GameDataManager::SetUsedHammerCount(int value) { Set(kUsedHammerCountKey, value); }
int GameDataManager::UsedRainbowCount() const { return Get(kUsedRainbowCountKey); }
void GameDataManager::SetUsedRainbowCount(int value) { Set(kUsedRainbowCountKey, value); }
int GameDataManager::UsedBombCount() const { return Get(kUsedBombCountKey); }
void GameDataManager::SetUsedBombCount(int value) { Set(kUsedBombCountKey, value); }
int GameDataManager::UsedAirplaneCount() const { return Get(kUsedAirplaneCountKey); }
void GameDataManager::SetUsedAirplaneCount(int value) { Set(kUsedAirplaneCountKey, value); }
int GameDataManager::UsedMovesCount() const { return Get(kUsedMovesCountKey); }
void GameDataManager::SetUsedMovesCount(int value) { Set(kUsedMovesCountKey, value); }
int GameDataManager::RemainingMovesCount() const { return Get(kRemainingMovesCountKey); }
void GameDataManager::SetRemainingMovesCount(int value) { Set(kRemainingMovesCountKey, value); }
int GameDataManager::TargetScore() const { return Get(kTargetScoreKey); }
void GameDataManager::SetTargetScore(int value) { Set(kTargetScoreKey, value); }
int GameDataManager::ReachedScore() const { return Get(kReachedScoreKey); }
void GameDataManager::SetReachedScore(int value) { Set(kReachedScoreKey, value); }
int GameDataManager::CoinSpent() const { return Get(kCoinSpentKey); }
void GameDataManager::SetCoinSpent(int value) { Set(kCoinSpentKey, value); }

float GameDataManager::TimeInLevel() const {
  return SavedFloat(kTimeInLevelKey, 0, kTimeInLevelRange);
}

void GameDataManager::SetTimeInLevel(float value) {
  engine::PlayerPrefs::SetFloat(kTimeInLevelKey, value);
}

// Comes from the canvas controller, not from a key of this class, so `ResetDatas` leaves the
// balance alone.
float GameDataManager::CoinBalance() const { return CanvasController::Currency(); }

// Added up at each call, not stored, so it cannot drift from its parts: 2 hammers, 1 rainbow, 0
// bombs and 3 airplanes give 6.
int GameDataManager::UsedBoosterCount() const {
  return UsedHammerCount() + UsedRainbowCount() + UsedBombCount() + UsedAirplaneCount();
}

// The result is a copy that later counter changes do not reach. The cast drops the fraction of the
// time: 12.9 seconds are reported as 12. Rainbow uses go out as `color_bomb_used`.
LevelRecords GameDataManager::Records() const {
  return {.gameplay = {.time_in_level = static_cast<int>(TimeInLevel()),
                       .target_score = TargetScore(),
                       .reached_score = ReachedScore()},
          .moves = {.used_moves = UsedMovesCount(), .left_moves = RemainingMovesCount()},
          .economy = {.coin_balance = CoinBalance(), .coin_spent = CoinSpent()},
          .boosters = {.bosters_used = UsedBoosterCount(),
                       .hammer_used = UsedHammerCount(),
                       .color_bomb_used = UsedRainbowCount(),
                       .bomb_used = UsedBombCount(),
                       .airplane_used = UsedAirplaneCount()}};
}

// A new per-level counter has to be added here as well as in `Records`, or its value carries over
// into the next level's report.
void GameDataManager::ResetDatas() {
  SetTimeInLevel(0);
  SetTargetScore(0);
  SetReachedScore(0);
  SetUsedMovesCount(0);
  SetRemainingMovesCount(0);
  SetCoinSpent(0);
  SetUsedHammerCount(0);
  SetUsedRainbowCount(0);
  SetUsedBombCount(0);
  SetUsedAirplaneCount(0);
  if (LevelTimer* timer = LevelTimer::Instance) timer->StopTimer();
}

// The flags are plain members, not saved values, and `ResetDatas` does not touch them.
void GameDataManager::ResetBooleans() {
  fromRestart = false;
  fromStart = false;
}

// The counters are zeroed before `instance` is set, so code that goes through `instance` does not
// meet the previous values.
void GameDataManager::Awake() {
  ResetDatas();
  instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void GameDataManager::OnDestroy() {
  // A later manager may have taken over `instance` in its own `Awake`; the test keeps the older
  // one's end from clearing it.
  if (instance == this) instance = nullptr;
}

}  // namespace game
