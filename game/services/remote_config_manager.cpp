/*
 * Runs the one remote update of the record in use and replaces that record only with text that has
 * parsed. `FetchDataAsync` raises two flags and hands the source a callback, which lowers
 * `_waiting` and passes the answer to `FetchComplete`. There each failure leaves through
 * `KeepsTheRecord`, while a success swaps the record, logs, reports the cohort and raises
 * `OnInitialized`. `StopFetch` ends a wait by dropping the source.
 */
#include "game/services/remote_config_manager.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/services/analytics.h"

#include <cmath>
#include <limits>
#include <string>

namespace game {
namespace {

constexpr char kLevelConfigKey[] = "LevelConfig";
constexpr char kMoveCountIndexKey[] = "MoveCountIndex";

void KeepsTheRecord(const std::string& why) {
  engine::Log::Warning("remote configuration: " + why + "; the record in use stays");
}

/// The level set's A/B cohort; an index of neither set reports nothing.
void ReportCohort(int levelIndex) {
  Analytics* analytics = Analytics::Instance;
  if (!analytics || (levelIndex != 0 && levelIndex != 1)) return;
  analytics->AbCohort("QTZ_Anroid_Level", levelIndex == 1 ? "NewLevels" : "Baseline");
}

/// A number that truncates to an int.
bool IsWholeEnough(double value) {
  // NaN and infinities fail first, then the strict bound keeps the later cast in range: 2.9 passes
  // and becomes 2, while 2147483647 is refused.
  return std::isfinite(value) && std::abs(value) < std::numeric_limits<int>::max();
}

}  // namespace

bool RemoteConfigManager::FetchDataAsync() {
  if (!source) {
    engine::Log::Info(
        "remote configuration: no remote configuration service; the authored record is in use");
    return false;
  }
  if (_asked) return false;
  // Raised before the call: if the callback ran inside `Fetch`, raising `_waiting` afterwards
  // would leave it true with the answer already in.
  _asked = _waiting = true;
  source->Fetch(kFetchTimeLimit, [this](const engine::RemoteConfigFetch& fetch) {
    _waiting = false;
    FetchComplete(fetch);
  });
  return true;
}

void RemoteConfigManager::FetchComplete(const engine::RemoteConfigFetch& fetch) {
  if (!fetch.succeeded) return KeepsTheRecord(fetch.error);
  const std::string from = source ? source->location() : std::string("the fetched record");
  const std::string field = from + ": " + kLevelConfigKey;
  const std::string text = fetch.values.GetString(kLevelConfigKey);
  if (text.empty()) return KeepsTheRecord(field + ": no record text under this key");
  // The parse works on a copy, so text that fails halfway cannot leave the record in use partly
  // changed.
  game::RemoteConfig fetched = RemoteConfig;
  std::string error;
  if (!ParseFetchedRemoteConfig(text, field, fetched, error)) return KeepsTheRecord(error);
  RemoteConfig = std::move(fetched);
  const double moves = fetch.values.GetNumber(kMoveCountIndexKey, moveCountIndex);
  if (IsWholeEnough(moves)) moveCountIndex = static_cast<int>(moves);
  engine::Log::Info("remote configuration: " + from + ": LevelRewardPrice " +
                    std::to_string(RemoteConfig.LevelRewardPrice) + ", MoveCountIndex " +
                    std::to_string(moveCountIndex) + ", LevelIndex " +
                    std::to_string(RemoteConfig.LevelIndex));
  ReportCohort(RemoteConfig.LevelIndex);
  // Raised last, so that subscribers find both the new record and the new `moveCountIndex`.
  OnInitialized.Raise();
}

void RemoteConfigManager::StopFetch() {
  if (!_waiting) return;
  _waiting = false;
  // Has to precede the reset, since the message reads the source's location.
  KeepsTheRecord(source->location() + ": no answer in time");
  source.reset();  // with it goes the fetch, whose answer then never comes
}

void RemoteConfigManager::Awake() {
  Instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void RemoteConfigManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
