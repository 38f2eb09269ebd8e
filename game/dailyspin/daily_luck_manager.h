#pragma once

#include "engine/scene/component.h"
#include "engine/time/clock.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class SpinLuck;

/// Which daily wheel is offered today and how many spins are left. The wheels form a cycle: the
/// first start of the app on a day after the schedule day has ended moves to the next wheel and
/// refills the day's spins. One live instance, made at start-up with the cycle and kept across
/// scene loads; it reads the local date from the engine's clock.
///
/// The schedule's day, wheel and spins left are saved; `isNewDay` is not. The day is checked
/// only when the manager is made: an app left open past midnight keeps its day until it starts
/// again.
class DailyLuckManager final : public engine::Component {
 public:
  static inline DailyLuckManager* Instance = nullptr;

  /// `collection`: the cycle, not empty.
  explicit DailyLuckManager(std::vector<std::shared_ptr<const SpinLuck>> collection);

  /// Local midnight at the start of the schedule day.
  engine::DateTime startOfDay;
  /// The index of today's wheel in the cycle, as saved.
  int DayIndex = 0;
  std::vector<std::shared_ptr<const SpinLuck>> DailyLuckCollection;
  std::shared_ptr<const SpinLuck> currentDailyLuck;
  /// Saved keys: today's wheel (int), the spins left today (int) and the schedule day's start
  /// (text, `engine::DateTime::ToString`).
  std::string dayIndexKey = "Daily_DayIndex";
  std::string remainingDailyCountKey = "Daily_RemainDailyCount";
  std::string startDayKey = "Daily_StartOfDay";
  /// A schedule day began at this start and the player has not opened the daily spin since:
  /// the main menu's popup queue opens it, the navigation bar's button wears a dot.
  bool isNewDay = false;

  /// The first start ever saves the first wheel, its spins and today's midnight, and makes it a
  /// new day; then `CheckNewDay`.
  void StartDaily();
  /// When at least a whole day has passed since the schedule day began, today begins the next
  /// one: the next wheel of the cycle (the first after the last), its spins, `isNewDay`.
  void CheckNewDay();
  /// Seconds from now to the last second of today.
  double GetRemainingTimeSpan() const;
  /// `GetRemainingTimeSpan` as hours "h" minutes "m ", unpadded: "5h3m ".
  std::string GetRemainingTime() const;
  /// The spins left today, as saved (within 0 and today's wheel's spins).
  int GetRemaingDailyCount() const;
  /// Today's wheel's spins a day.
  int GetTotalDailyCount() const;
  const SpinLuck* GetCurrentDailyLuck() const { return currentDailyLuck.get(); }
  /// One spin of today used (never below none), saved.
  void DecreaseDailyCount();

  /// Keeps its object across scene loads, publishes `Instance` and runs `StartDaily`.
  void Awake() override;
  void OnDestroy() override;

 private:
  /// The saved wheel of the day; the first when it is not a wheel of the cycle.
  int SavedDayIndex() const;
  void SetDayIndex(int index);
};

}  // namespace game
