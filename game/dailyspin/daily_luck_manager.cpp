#include "game/dailyspin/daily_luck_manager.h"

#include "engine/core/log.h"
#include "engine/runtime/engine_context.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "game/core/saved_value.h"
#include "game/dailyspin/daily_luck.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {
namespace {

constexpr double kSecondsADay = 24 * 60 * 60;

engine::DateTime LocalNow() {
  engine::Runtime* runtime = engine::EngineContext::Current().runtime();
  return runtime ? runtime->clock().LocalNow() : engine::DateTime{};
}

/// Whole days from `earlier` to `now`, cut towards zero: 0 within a day either way.
long WholeDaysSince(const engine::DateTime& earlier, const engine::DateTime& now) {
  return static_cast<long>(std::trunc(now.SecondsSince(earlier) / kSecondsADay));
}

}  // namespace

DailyLuckManager::DailyLuckManager(std::vector<std::shared_ptr<const SpinLuck>> collection)
    : DailyLuckCollection(std::move(collection)) {}

void DailyLuckManager::StartDaily() {
  if (!engine::PlayerPrefs::HasKey(dayIndexKey)) SetDayIndex(0);
  // Past a cycle shortened by an update, today's wheel is the first one.
  DayIndex = SavedDayIndex();
  currentDailyLuck = DailyLuckCollection[static_cast<std::size_t>(DayIndex)];

  const engine::DateTime today = LocalNow().Date();
  if (!engine::PlayerPrefs::HasKey(startDayKey)) {
    isNewDay = true;
    startOfDay = today;
    engine::PlayerPrefs::SetString(startDayKey, startOfDay.ToString());
  } else if (!engine::DateTime::Parse(engine::PlayerPrefs::GetString(startDayKey), startOfDay)) {
    // Only this manager writes the key. Should it hold no date, the day starts today without new
    // spins: a spoilt save gives nothing for free.
    engine::Log::Error(startDayKey + ": expected a date \"yyyy-MM-dd HH:mm:ss\", got \"" +
                       engine::PlayerPrefs::GetString(startDayKey) +
                       "\"; today is taken as the schedule day");
    startOfDay = today;
    engine::PlayerPrefs::SetString(startDayKey, startOfDay.ToString());
  }
  if (!engine::PlayerPrefs::HasKey(remainingDailyCountKey)) {
    engine::PlayerPrefs::SetInt(remainingDailyCountKey, DailyLuckCollection.front()->DailyCount);
  }
  CheckNewDay();
}

void DailyLuckManager::CheckNewDay() {
  // Counted from the saved midnight, so a clock set back (now before it), or moved back and forth
  // across it, finds no new day: each day's spins are given once, whatever the clock does. A
  // clock set ahead begins the next day early, and the day after it waits a whole day past the
  // day set.
  const engine::DateTime now = LocalNow();
  if (WholeDaysSince(startOfDay, now) <= 0) return;
  startOfDay = now.Date();
  engine::PlayerPrefs::SetString(startDayKey, startOfDay.ToString());
  // One wheel on however many days passed: a day away skips no wheel of the cycle.
  const int next = SavedDayIndex() + 1;
  SetDayIndex(next >= static_cast<int>(DailyLuckCollection.size()) ? 0 : next);
  currentDailyLuck = DailyLuckCollection[static_cast<std::size_t>(DayIndex)];
  engine::PlayerPrefs::SetInt(remainingDailyCountKey, currentDailyLuck->DailyCount);
  isNewDay = true;
}

double DailyLuckManager::GetRemainingTimeSpan() const {
  const engine::DateTime now = LocalNow();
  // To the last second before midnight: after midnight this measures to the next one.
  return now.Date().AddSeconds(kSecondsADay - 1).SecondsSince(now);
}

std::string DailyLuckManager::GetRemainingTime() const {
  const long seconds = static_cast<long>(GetRemainingTimeSpan());
  return std::to_string(seconds / 3600) + "h" + std::to_string(seconds / 60 % 60) + "m ";
}

int DailyLuckManager::GetRemaingDailyCount() const {
  // Within today's wheel, should an update have given it fewer spins.
  return std::clamp(SavedInt(remainingDailyCountKey, 0, kSavedCount), 0, GetTotalDailyCount());
}

int DailyLuckManager::GetTotalDailyCount() const {
  return currentDailyLuck ? currentDailyLuck->DailyCount : 0;
}

void DailyLuckManager::DecreaseDailyCount() {
  engine::PlayerPrefs::SetInt(remainingDailyCountKey, std::max(0, GetRemaingDailyCount() - 1));
}

int DailyLuckManager::SavedDayIndex() const {
  return SavedInt(dayIndexKey, 0, {0, static_cast<int>(DailyLuckCollection.size()) - 1});
}

void DailyLuckManager::SetDayIndex(int index) {
  DayIndex = index;
  engine::PlayerPrefs::SetInt(dayIndexKey, index);
}

void DailyLuckManager::Awake() {
  engine::GameObject::DontDestroyOnLoad(gameObject());
  Instance = this;
  if (DailyLuckCollection.empty()) {
    engine::Log::Error("DailyLuckManager: the cycle of daily wheels is empty");
    return;
  }
  StartDaily();
}

void DailyLuckManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
