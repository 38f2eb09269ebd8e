// The daily schedule across app starts: the cycle of wheels, the spins of a day and the local
// date of the engine's clock.

#include "game/dailyspin/daily_luck_manager.h"

#include "engine/scene/game_object.h"
#include "game/dailyspin/daily_luck.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace game {
namespace {

using engine::DateTime;

/// Three wheels of 1, 2 and 3 spins a day.
std::vector<std::shared_ptr<const SpinLuck>> Cycle() {
  // The spin count differs from wheel to wheel, so a day's total also tells which wheel is up:
  // wheel index 1 gives 2 spins.
  std::vector<std::shared_ptr<const SpinLuck>> cycle;
  for (int spins = 1; spins <= 3; ++spins) {
    auto wheel = std::make_shared<SpinLuck>();
    wheel->Name = "Wheel " + std::to_string(spins);
    wheel->DailyCount = spins;
    cycle.push_back(wheel);
  }
  return cycle;
}

class DailyLuckManagerTest : public test::EngineTest {
 protected:
  /// The app starts at `now`: the manager of the run before goes, a new one is made.
  DailyLuckManager* StartAt(DateTime now) {
    // The frame after Destroy lets the old manager go before the next one is made. What the new
    // one knows of earlier runs then comes from the store.
    if (manager) {
      engine::GameObject::Destroy(manager->gameObject());
      driver.RunFrame();
    }
    // The clock is set first because the manager works out its day on creation; the tests read the
    // result without running a frame.
    driver.clock().SetLocalNow(now);
    manager = engine::GameObject::Create("Daily")->AddComponent<DailyLuckManager>(Cycle());
    return manager;
  }

  DailyLuckManager* manager = nullptr;
};

TEST_F(DailyLuckManagerTest, AppStartsGoOneWheelOnEachNewDayAndGiveEachDaysSpinsOnce) {
  // The rows are one history, each building on what the row before saved, so their order matters.
  // Five days away moves the wheel on by one, not five, and the day after wheel 2 wraps to wheel
  // 0. Setting the clock back and forward again gives no new day, so the saved start day does not
  // move backwards.
  const struct {
    const char* start;
    int spinsUsedBefore;  ///< on the run before this start
    DateTime at;
    int wheel;
    int spinsLeft;
    bool newDay;
  } starts[] = {
      {"the first start ever", 0, {2026, 1, 1, 12, 0, 0}, 0, 1, true},
      {"later the same day, the spin used", 1, {2026, 1, 1, 20, 0, 0}, 0, 0, false},
      {"the clock set back two days", 0, {2025, 12, 30, 10, 0, 0}, 0, 0, false},
      {"the clock set forward again, the same day", 0, {2026, 1, 1, 23, 59, 0}, 0, 0, false},
      {"the next day just after midnight", 0, {2026, 1, 2, 0, 1, 0}, 1, 2, true},
      {"the same day, more spins used than it had", 3, {2026, 1, 2, 10, 0, 0}, 1, 0, false},
      {"five days away", 0, {2026, 1, 7, 9, 0, 0}, 2, 3, true},
      {"the next day, after the last wheel", 0, {2026, 1, 8, 9, 0, 0}, 0, 1, true},
  };
  for (const auto& s : starts) {
    SCOPED_TRACE(s.start);
    // Spins are used on the manager of the previous row, so the first row must have 0, as no
    // manager exists yet. Three spins used out of two leave 0, not -1.
    for (int i = 0; i < s.spinsUsedBefore; ++i) manager->DecreaseDailyCount();
    const DailyLuckManager* daily = StartAt(s.at);
    EXPECT_EQ(DailyLuckManager::Instance, daily);
    EXPECT_EQ(daily->DayIndex, s.wheel);
    EXPECT_EQ(daily->GetCurrentDailyLuck(), daily->DailyLuckCollection[s.wheel].get());
    EXPECT_EQ(daily->GetTotalDailyCount(), s.wheel + 1);
    EXPECT_EQ(daily->GetRemaingDailyCount(), s.spinsLeft);
    EXPECT_EQ(daily->isNewDay, s.newDay);
    // What the next start reads.
    EXPECT_EQ(store.GetInt(daily->dayIndexKey, -1), s.wheel);
    EXPECT_EQ(store.GetInt(daily->remainingDailyCountKey, -1), s.spinsLeft);
  }
  // Only the date is kept: the last start was at 9:00, yet midnight is saved.
  EXPECT_EQ(store.GetString(manager->startDayKey), "2026-01-08 00:00:00");
}

TEST_F(DailyLuckManagerTest, TheRemainingTimeRunsToMidnightInHoursAndMinutes) {
  const struct {
    DateTime now;
    const char* text;
  } rows[] = {
      {{2026, 3, 5, 18, 56, 30}, "5h3m "},
      {{2026, 3, 5, 23, 59, 59}, "0h0m "},
      {{2026, 3, 6, 0, 0, 0}, "23h59m "},
  };
  // One manager serves all rows; the text follows the clock at the call. Seconds are dropped, so
  // 5:03:30 before midnight reads 5h3m, and midnight itself reads 23h59m, not 24h0m.
  StartAt(rows[0].now);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.now.ToString());
    driver.clock().SetLocalNow(row.now);
    EXPECT_EQ(manager->GetRemainingTime(), row.text);
  }
}

}  // namespace
}  // namespace game
